/*
 * Gives the Plans page its two fixed texts from the shared navigation words.
 */
#include "app/dailyviews/plans_page_model.h"

#include "app/dailyviews/daily_text.h"
#include "people/navigation/nav_words.h"
#include "signals/navigation/mac_sidebar.h"

namespace plimsy {

QString MacPlansPageModel::title() const {
    // Qualified because plain title would find this member, which takes no argument.
    return DailyText::of(plimsy::title(MacPage::plans));
}

QString MacPlansPageModel::line() const {
    return DailyText::of(NavWords::plansOnIPhone);
}

}  // namespace plimsy
