/*
 * One form table names both integer keys, and the macro line ties it to the record's JSON
 * functions.
 */
#include "people/repository/placed_tally.h"

#include "people/sync/record_form.h"

namespace plimsy {

namespace {
using namespace recordform;
const Form<PlacedTally> placedTallyForm{
    {"total", &PlacedTally::total, integer},
    {"since", &PlacedTally::since, integer},
};
}  // namespace

PLIMSY_RECORD_JSON(PlacedTally, placedTallyForm)

}  // namespace plimsy
