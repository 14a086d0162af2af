// One window's models of its daily pages: Home, Guide, Plans, LinkedIn and Me. Made with the
// window, so two windows never share a page's state.
#pragma once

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
    Q_PROPERTY(QObject* home READ homeObject CONSTANT)
    Q_PROPERTY(QObject* guide READ guideObject CONSTANT)
    Q_PROPERTY(QObject* plans READ plansObject CONSTANT)
    Q_PROPERTY(QObject* linkedIn READ linkedInObject CONSTANT)
    Q_PROPERTY(QObject* me READ meObject CONSTANT)

public:
    explicit MacDailyPages(MacModel* model, QObject* parent = nullptr)
        : QObject(parent),
          home_(new MacHomePageModel(model, this)),
          guide_(new MacGuidePageModel(model, this)),
          plans_(new MacPlansPageModel(this)),
          linkedIn_(new MacLinkedInTabModel(model, this)),
          me_(new MacMePageModel(model, this)) {}

    MacHomePageModel* home() const { return home_; }
    MacGuidePageModel* guide() const { return guide_; }
    MacPlansPageModel* plans() const { return plans_; }
    MacLinkedInTabModel* linkedIn() const { return linkedIn_; }
    MacMePageModel* me() const { return me_; }

private:
    QObject* homeObject() const { return home_; }
    QObject* guideObject() const { return guide_; }
    QObject* plansObject() const { return plans_; }
    QObject* linkedInObject() const { return linkedIn_; }
    QObject* meObject() const { return me_; }

    MacHomePageModel* home_;
    MacGuidePageModel* guide_;
    MacPlansPageModel* plans_;
    MacLinkedInTabModel* linkedIn_;
    MacMePageModel* me_;
};

}  // namespace plimsy
