// One window's models of its daily pages: Home, Guide, Plans, LinkedIn and Me. Made with the
// window, so two windows never share a page's state.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "app/dailyviews/guide_page_model.h"
#include "app/dailyviews/home_page_model.h"
#include "app/dailyviews/linkedin_tab_model.h"
#include "app/dailyviews/me_page_model.h"
#include "app/dailyviews/plans_page_model.h"

namespace plimsy {

class MacModel;

class MacDailyPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
    Q_PROPERTY(plimsy::MacHomePageModel* home READ home CONSTANT)
    Q_PROPERTY(plimsy::MacGuidePageModel* guide READ guide CONSTANT)
    Q_PROPERTY(plimsy::MacPlansPageModel* plans READ plans CONSTANT)
    Q_PROPERTY(plimsy::MacLinkedInTabModel* linkedIn READ linkedIn CONSTANT)
    Q_PROPERTY(plimsy::MacMePageModel* me READ me CONSTANT)

public:
    // Each page model gets this object as its Qt parent, so all five are deleted with it and need
    // no delete of their own. `model` must not be null: the Home, Guide and LinkedIn models
    // connect to it while they are being constructed. The Plans model takes no app model.
    explicit MacDailyPages(MacModel* model, QObject* parent = nullptr)
        : QObject(parent),
          home_(new MacHomePageModel(model, this)),
          guide_(new MacGuidePageModel(model, this)),
          plans_(new MacPlansPageModel(this)),
          linkedIn_(new MacLinkedInTabModel(model, this)),
          me_(new MacMePageModel(model, this)) {}

    // The five pointers are set once in the constructor and not changed afterwards. The CONSTANT
    // properties rely on that, since QML is given no signal to read them again.
    MacHomePageModel* home() const { return home_; }
    MacGuidePageModel* guide() const { return guide_; }
    MacPlansPageModel* plans() const { return plans_; }
    MacLinkedInTabModel* linkedIn() const { return linkedIn_; }
    MacMePageModel* me() const { return me_; }

private:
    MacHomePageModel* home_;
    MacGuidePageModel* guide_;
    MacPlansPageModel* plans_;
    MacLinkedInTabModel* linkedIn_;
    MacMePageModel* me_;
};

}  // namespace plimsy
