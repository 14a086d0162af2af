#include "people/base/calendar.h"

namespace plimsy {

CivilDateTime Calendar::civil(Date date) const {
    return civilInZone(date, zoneId);
}

Date Calendar::startOfDay(CivilDate day) const {
    return dateFromCivil(CivilDateTime{day, 0, 0, 0}, zoneId);
}

Date Calendar::startOfMonth(Date date) const {
    CivilDate first = day(date);
    first.day = 1;
    return startOfDay(first);
}

}  // namespace plimsy
