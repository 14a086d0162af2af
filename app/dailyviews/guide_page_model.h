// What the Guide page shows and does: the level shown (the one the user chose, else the next
// step's, else Basic), the four level tabs and the chosen level's step cards, each card's button
// handing its door to the app model. The chosen level lives in the app model, so it stays across
// visits.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

#include "app/dailyviews/daily_page_model.h"
#include "people/navigation/guide.h"

namespace plimsy {

class MacModel;

class MacGuidePageModel : public plimsy::DailyPageModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
    Q_PROPERTY(QVariantMap words READ words CONSTANT)
    // The level shown, 1 to 4.
    Q_PROPERTY(int level READ levelNumber NOTIFY changed)
    // {level, title, aim, progress, selected}.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    // {id, number, done, headline, verb, how, youllSee, bestOn, button, onIPhone, primary}.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)

public:
    using Progress = std::function<GuideProgress()>;

    explicit MacGuidePageModel(MacModel* model, QObject* parent = nullptr);

    // Where the guide progress comes from; the app model's unless replaced.
    void setProgress(Progress progress);

    QVariantMap words() const;
    GuideLevel level() const;
    int levelNumber() const { return number(level()); }
    QVariantList tabs() const;
    QVariantList cards() const;
    bool active() const override { return active_; }
    // Becoming visible is the page's appearance.
    void setActive(bool value) override;

    // The page came on screen: the orbit model exists and has a load.
    Q_INVOKABLE void appear();
    // A tab: stores its level (1 to 4; anything else is ignored).
    Q_INVOKABLE void selectLevel(int level);
    // A card's button, by the card's step id.
    Q_INVOKABLE void openCard(const QString& id);

Q_SIGNALS:
    void changed();

private:
    void watchOrbit();
    GuideProgress progress() const;

    MacModel* model_;  // outlives every window
    Progress progress_;
    bool active_ = false;
};

}  // namespace plimsy
