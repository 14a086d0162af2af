// The review sheets of the LinkedIn page as the page presents them: each is shown only from its
// field of the LinkedIn page model, gets fresh state of its own each time it opens (the round,
// the reason sheet, the reach-out, person and link sheets), and closing writes back only that
// field. A value-presented sheet keeps its state while the field names the same row. Also the
// words and buttons of the legend, confirm-all and confirm-ticked sheets, which keep no state.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include "app/linkedin-page/linkedin_mac_model.h"

namespace plimsy {

class LinkedInLinkView;
class LinkedInPersonView;
class LinkedInPlacerView;
class LinkedInReachOutView;
class LinkedInReasonView;
class LinkedInRoundView;
class MacReconnectModel;

class LinkedInSheetsView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the LinkedIn page")
    Q_MOC_INCLUDE("app/linkedinviews/linkedin_link_view.h")
    Q_MOC_INCLUDE("app/linkedinviews/linkedin_placer_view.h")
    Q_MOC_INCLUDE("app/linkedinviews/linkedin_person_view.h")
    Q_MOC_INCLUDE("app/linkedinviews/linkedin_reach_out_view.h")
    Q_MOC_INCLUDE("app/linkedinviews/linkedin_reason_view.h")
    Q_MOC_INCLUDE("app/linkedinviews/linkedin_round_view.h")
    Q_PROPERTY(bool legendShown READ legendShown NOTIFY legendChanged)
    Q_PROPERTY(plimsy::LinkedInRoundView* round READ round NOTIFY roundChanged)
    Q_PROPERTY(plimsy::LinkedInReasonView* reason READ reason NOTIFY reasonChanged)
    Q_PROPERTY(plimsy::LinkedInReachOutView* reachOut READ reachOut NOTIFY reachOutChanged)
    Q_PROPERTY(plimsy::LinkedInPersonView* person READ person NOTIFY personChanged)
    Q_PROPERTY(plimsy::LinkedInLinkView* link READ link NOTIFY linkChanged)
    Q_PROPERTY(bool confirmAllOpen READ confirmAllOpen NOTIFY confirmAllChanged)
    Q_PROPERTY(QString confirmAllTitle READ confirmAllTitle NOTIFY confirmAllChanged)
    Q_PROPERTY(bool confirmTickedOpen READ confirmTickedOpen NOTIFY confirmTickedChanged)
    Q_PROPERTY(QString confirmTickedTitle READ confirmTickedTitle NOTIFY confirmTickedChanged)
    Q_PROPERTY(QString confirmTickedBody READ confirmTickedBody NOTIFY confirmTickedChanged)
    Q_PROPERTY(QString confirmTickedGoText READ confirmTickedGoText NOTIFY confirmTickedChanged)
    Q_PROPERTY(bool confirmTickedCanGo READ confirmTickedCanGo NOTIFY confirmTickedChanged)

public:
    // `reconnect`: the Reconnect page model, when the window has one (the round's outreach topics).
    LinkedInSheetsView(LinkedInMacModel* model, MacReconnectModel* reconnect = nullptr,
                       QObject* parent = nullptr);

    LinkedInMacModel* model() const { return model_; }
    // The Reconnect page model, once the window has one; rounds opened afterwards offer its topics.
    void setReconnect(MacReconnectModel* reconnect);
    bool legendShown() const { return model_ && model_->legendShown(); }
    LinkedInRoundView* round() const;
    LinkedInReasonView* reason() const;
    LinkedInReachOutView* reachOut() const;
    LinkedInPersonView* person() const;
    LinkedInLinkView* link() const;
    LinkedInRoundView* roundView() const { return round_; }
    LinkedInReasonView* reasonView() const { return reason_; }
    LinkedInReachOutView* reachOutView() const { return reachOut_; }
    LinkedInPersonView* personView() const { return person_; }
    LinkedInLinkView* linkView() const { return link_; }
    bool confirmAllOpen() const { return model_ && model_->confirmAllShown(); }
    QString confirmAllTitle() const;
    bool confirmTickedOpen() const { return model_ && model_->confirmTicked().has_value(); }
    QString confirmTickedTitle() const;
    QString confirmTickedBody() const;
    QString confirmTickedGoText() const;
    bool confirmTickedCanGo() const;

    // Closing, by a sheet's own way back, Escape or the window: only the sheet's field changes.
    Q_INVOKABLE void closeLegend();
    Q_INVOKABLE void closeRound();
    Q_INVOKABLE void closeReason();
    Q_INVOKABLE void closeReachOut();
    Q_INVOKABLE void closePerson();
    Q_INVOKABLE void closeLink();
    Q_INVOKABLE void closeConfirmAll();
    // The confirm-all and confirm-ticked ways forward, and the confirm-ticked way back (the
    // round over the ticked people, a moment after the sheet has gone).
    Q_INVOKABLE void confirmAllGo();
    Q_INVOKABLE void confirmTickedGo();
    Q_INVOKABLE void confirmTickedReview();
    // The reason popover and the placer of one table row, owned by the caller's QML.
    Q_INVOKABLE plimsy::LinkedInReasonView* reasonPopover(const QString& rowID);
    Q_INVOKABLE plimsy::LinkedInPlacerView* placer(const QString& rowID);
    // Fixed words of the sheets, by name ("legendTitle", "close", "cancel", ...). Empty for a name
    // not known; wordNamed is the same without a view.
    Q_INVOKABLE QString word(const QString& name) const { return wordNamed(name); }
    static QString wordNamed(const QString& name);

Q_SIGNALS:
    void legendChanged();
    void roundChanged();
    void reasonChanged();
    void reachOutChanged();
    void personChanged();
    void linkChanged();
    void confirmAllChanged();
    void confirmTickedChanged();

private:
    void followRound();
    void followReason();
    void followReachOut();
    void followPerson();
    void followLink();
    std::optional<LinkedInListRow> listed(const QString& rowID) const;

    QPointer<LinkedInMacModel> model_;
    QPointer<MacReconnectModel> reconnect_;
    LinkedInRoundView* round_ = nullptr;
    LinkedInReasonView* reason_ = nullptr;
    LinkedInReachOutView* reachOut_ = nullptr;
    LinkedInPersonView* person_ = nullptr;
    LinkedInLinkView* link_ = nullptr;
};

}  // namespace plimsy
