/*
 * Builds the Guide page's tabs and step cards anew from the app model whenever QML reads them, and
 * hands button presses back to it. No list is kept here: signals of the app, LinkedIn and orbit
 * models all end in `changed`, which makes QML read again. Tabs and cards both start from
 * `level()`, so they agree on the level shown.
 */
#include "app/dailyviews/guide_page_model.h"

#include <QLocale>

#include "app/dailyviews/daily_text.h"
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/model/mac_model.h"
#include "app/navigation/guide_cards.h"
#include "app/orbit/orbit_page_model.h"
#include "people/navigation/nav_words.h"
#include "signals/shell/mac_nav_words.h"

namespace plimsy {

using DailyText::of;

MacGuidePageModel::MacGuidePageModel(MacModel* model, QObject* parent)
    : DailyPageModel(parent), model_(model) {
    connect(model_, &MacModel::guideLevelChanged, this, &MacGuidePageModel::changed);
    connect(model_, &MacModel::orbitChanged, this, &MacGuidePageModel::changed);
    auto* linkedIn = model_->linkedIn();
    connect(linkedIn, &LinkedInMacModel::isOnChanged, this, &MacGuidePageModel::changed);
    connect(linkedIn, &LinkedInMacModel::snapshotChanged, this, &MacGuidePageModel::changed);
    connect(linkedIn, &LinkedInMacModel::importChanged, this, &MacGuidePageModel::changed);
    // The orbit may not exist yet when the page is made, or may be replaced later, so its `loaded`
    // signal is hooked up again on every change.
    connect(model_, &MacModel::orbitChanged, this, &MacGuidePageModel::watchOrbit);
    watchOrbit();
}

void MacGuidePageModel::watchOrbit() {
    // `orbitChanged` can come more than once for the same orbit. The unique connection makes a
    // repeat do nothing, so one load still sends one `changed`.
    if (auto* orbit = model_->orbit())
        connect(orbit, &MacOrbitModel::loaded, this, &MacGuidePageModel::changed, Qt::UniqueConnection);
}

void MacGuidePageModel::setProgress(Progress progress) {
    progress_ = std::move(progress);
    Q_EMIT changed();
}

GuideProgress MacGuidePageModel::progress() const {
    return progress_ ? progress_() : model_->guideProgress();
}

QVariantMap MacGuidePageModel::words() const {
    return {{"title", of(NavWords::guideTitle)},
            {"lead", of(MacNavWords::guideLead)},
            {"youllSee", of(MacNavWords::youllSee)}};
}

GuideLevel MacGuidePageModel::level() const {
    // A stored level wins. Without one the level is worked out from progress at each read, so it
    // can move as steps get done.
    if (const auto stored = model_->guideLevel()) return *stored;
    return MacNav::guideOpensOn(progress());
}

QVariantList MacGuidePageModel::tabs() const {
    const GuideLevel shown = level();
    QVariantList tabs;
    for (const MacNav::GuideTab& tab : MacNav::guideTabs(progress()))
        tabs.append(QVariantMap{{"level", number(tab.level)},
                                {"title", of(tab.title)},
                                {"aim", of(tab.aim)},
                                {"progress", of(tab.progress)},
                                {"selected", tab.level == shown}});
    return tabs;
}

QVariantList MacGuidePageModel::cards() const {
    QVariantList cards;
    for (const MacNav::GuideCard& card :
         MacNav::guideCards(progress(), level(), model_->linkedIn()->storeUnopened().has_value())) {
        // The lines and their numbers are two lists matched by index: two lines give the numbers 1
        // and 2, written in the user's locale.
        QStringList how;
        for (const std::string& line : card.how) how.append(of(line));
        QStringList howNumbers;
        for (int i = 0; i < how.size(); ++i) howNumbers.append(QLocale().toString(i + 1));
        cards.append(QVariantMap{{"id", of(rawValue(card.id))},
                                 {"number", QLocale().toString(card.number)},
                                 {"done", card.done},
                                 {"headline", of(card.headline)},
                                 {"verb", of(card.verb)},
                                 {"how", how},
                                 {"howNumbers", howNumbers},
                                 {"youllSee", of(card.youllSee)},
                                 {"bestOn", of(card.bestOn)},
                                 {"button", of(card.button)},
                                 {"onIPhone", card.button ? QString() : of(card.onIPhone)},
                                 {"note", of(card.note)},
                                 {"primary", card.primary}});
    }
    return cards;
}

void MacGuidePageModel::setActive(bool value) {
    // The base's flag is private, so this override keeps its own and must send `activeChanged`
    // itself. Setting the same value again returns early, so `appear()` runs once for each
    // showing.
    if (value == active_) return;
    active_ = value;
    if (active_) appear();
    Q_EMIT activeChanged();
}

void MacGuidePageModel::appear() {
    MacOrbitModel* orbit = model_->orbitModel();
    // Reloads only an orbit that is in its loading phase with no load running. A load under way is
    // not started twice, and an orbit past that phase is left as it is.
    if (orbit->phase() == MacOrbitModel::Phase::loading && !orbit->loading()) orbit->reload();
}

void MacGuidePageModel::selectLevel(int level) {
    if (const auto chosen = guideLevelFromRawValue(level)) model_->setGuideLevel(*chosen);
}

// Looks the id up among cards built with the same arguments as in `cards()`. An id that is no
// longer among them does nothing.
void MacGuidePageModel::openCard(const QString& id) {
    for (const MacNav::GuideCard& card :
         MacNav::guideCards(progress(), level(), model_->linkedIn()->storeUnopened().has_value()))
        if (of(rawValue(card.id)) == id) {
            model_->perform(card.door);
            return;
        }
}

}  // namespace plimsy
