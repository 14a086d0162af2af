// The match-and-update round over the LinkedIn page model: where the user is in the queue (the
// card counter, the linking panel with its contact search, the ticks set by hand on one card,
// the pending apply-all plan and the reconnect line that rides along with an answer), what each
// button and key does, and the texts of the card on screen. One per presentation of the round:
// the sheets' host makes a fresh one each time the round opens and drops it when it closes,
// which ends the round on the page model.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "signals/linkedin-page/linkedin_round_keys.h"

namespace plimsy {

class MacReconnectModel;

class LinkedInRoundView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the LinkedIn sheets")
    Q_PROPERTY(QString progress READ progress NOTIFY changed)
    Q_PROPERTY(bool hasCard READ hasCard NOTIFY changed)
    Q_PROPERTY(bool panelOpen READ panelOpen NOTIFY changed)
    Q_PROPERTY(bool isMatch READ isMatch NOTIFY changed)
    Q_PROPERTY(QString updateAllText READ updateAllText NOTIFY changed)
    Q_PROPERTY(QString confirmAllText READ confirmAllText NOTIFY changed)
    // The card: the LinkedIn box, the changes box and the phone box.
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString companyTitle READ companyTitle NOTIFY changed)
    Q_PROPERTY(QString known READ known NOTIFY changed)
    Q_PROPERTY(QStringList pills READ pills NOTIFY changed)
    // The pills as a screen reader says them, in the same order.
    Q_PROPERTY(QStringList pillsSpoken READ pillsSpoken NOTIFY changed)
    Q_PROPERTY(QString changesTitle READ changesTitle NOTIFY changed)
    Q_PROPERTY(QVariantList fields READ fields NOTIFY changed)
    Q_PROPERTY(QString phoneTitle READ phoneTitle NOTIFY changed)
    Q_PROPERTY(bool phoneFound READ phoneFound NOTIFY changed)
    Q_PROPERTY(QString phoneName READ phoneName NOTIFY changed)
    Q_PROPERTY(QStringList phoneLines READ phoneLines NOTIFY changed)
    Q_PROPERTY(QString phoneNumber READ phoneNumber NOTIFY changed)
    Q_PROPERTY(QString twoCards READ twoCards NOTIFY changed)
    Q_PROPERTY(QVariantList otherCards READ otherCards NOTIFY changed)
    Q_PROPERTY(bool undoShown READ undoShown NOTIFY changed)
    // The reconnect line.
    Q_PROPERTY(bool reconnectOn READ reconnectOn WRITE setReconnectOn NOTIFY changed)
    Q_PROPERTY(QString reasonTitle READ reasonTitle NOTIFY changed)
    Q_PROPERTY(QString reasonTyped READ reasonTyped WRITE setReasonTyped NOTIFY changed)
    Q_PROPERTY(QStringList topics READ topics NOTIFY changed)
    Q_PROPERTY(QStringList reasons READ reasons NOTIFY changed)
    // The linking panel.
    Q_PROPERTY(QString panelName READ panelName NOTIFY changed)
    Q_PROPERTY(QVariantList suggestions READ suggestions NOTIFY changed)
    Q_PROPERTY(bool linking READ linking NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(QVariantList found READ found NOTIFY changed)
    // The apply-all sheet over the round.
    Q_PROPERTY(bool applyAllOpen READ applyAllOpen NOTIFY changed)
    Q_PROPERTY(QString applyAllTitle READ applyAllTitle NOTIFY changed)
    Q_PROPERTY(QString applyAllBody READ applyAllBody NOTIFY changed)
    Q_PROPERTY(bool applyAllCanGo READ applyAllCanGo NOTIFY changed)
    // What the round asks now: a card, the linking panel of a row, or nothing more ("done").
    // Changes only when the round moves on, so the sheet can hand the keys to the new question.
    Q_PROPERTY(QString question READ question NOTIFY questionChanged)

public:
    LinkedInRoundView(LinkedInMacModel* model, MacReconnectModel* reconnect, QObject* parent = nullptr);
    // Ends the round on the page model: the put-aside rows, the limit and the opening go.
    ~LinkedInRoundView() override;

    // ---- What the sheet shows.
    QString progress() const;
    bool hasCard() const { return current_.has_value(); }
    bool panelOpen() const { return saidNo_.has_value(); }
    bool isMatch() const;
    QString updateAllText() const;
    QString confirmAllText() const;
    QString name() const;
    QString companyTitle() const;
    QString known() const;
    QStringList pills() const;
    QStringList pillsSpoken() const;
    QString changesTitle() const;
    QVariantList fields() const;
    QString phoneTitle() const;
    bool phoneFound() const { return phone_.has_value(); }
    QString phoneName() const;
    QStringList phoneLines() const;
    QString phoneNumber() const;
    QString twoCards() const;
    QVariantList otherCards() const;
    bool undoShown() const;
    bool reconnectOn() const { return alsoReconnect_.on; }
    void setReconnectOn(bool on);
    QString reasonTitle() const;
    QString reasonTyped() const { return QString::fromStdString(alsoReconnect_.typed); }
    void setReasonTyped(const QString& typed);
    QStringList topics() const;
    QStringList reasons() const;
    QString panelName() const;
    QVariantList suggestions() const;
    bool linking() const { return linking_; }
    QString query() const { return QString::fromStdString(query_); }
    void setQuery(const QString& query);
    QVariantList found() const;
    bool applyAllOpen() const { return applyAll_.has_value(); }
    QString applyAllTitle() const;
    QString applyAllBody() const;
    bool applyAllCanGo() const { return applyAll_ && applyAll_->cards() > 0; }
    QString question() const;

    // ---- State, for the tests.
    int position() const { return position_; }
    const std::optional<LinkedInListRow>& saidNo() const { return saidNo_; }
    const std::set<std::string>& ticked() const { return ticked_; }
    const std::optional<std::string>& tickedFor() const { return tickedFor_; }
    const std::optional<LinkedInApplyAll>& pendingApplyAll() const { return applyAll_; }
    const LinkedInRoundReconnect& alsoReconnect() const { return alsoReconnect_; }
    const std::optional<std::string>& alsoTopic() const { return alsoTopic_; }
    const LinkedInMatchUpdateCard* currentCard() const { return current_ ? &*current_ : nullptr; }

    // ---- Keys. True when the key was acted on (the key reader then swallows the press).
    bool handle(LinkedInUpdateRoundKey key);
    // A key press as the window reports it: the characters (arrows as U+F700 to U+F703),
    // the modifiers, and whether a text field has the focus.
    // A round key by its name ("sameAndUpdate", "sameSkipUpdate", "notThem", "skip", "link",
    // "reconnect"), as the window's round key reader gives it.
    Q_INVOKABLE bool handleName(const QString& name);
    Q_INVOKABLE bool handleKey(const QString& characters, bool shift, bool command, bool control, bool option,
                               bool typing);

    // ---- Buttons.
    Q_INVOKABLE void sameUpdate() { answerSame(true); }
    Q_INVOKABLE void sameSkip() { answerSame(false); }
    Q_INVOKABLE void notThem();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void link();
    Q_INVOKABLE void update();
    Q_INVOKABLE void skipUpdate();
    Q_INVOKABLE void undoAuto();
    Q_INVOKABLE void setTicked(const QString& word, bool on);
    Q_INVOKABLE void showLegend();
    Q_INVOKABLE void chooseReason(const QString& reason);
    Q_INVOKABLE void chooseTopic(const QString& topic);
    // The panel.
    Q_INVOKABLE void openSearch();
    // A person of the panel (suggestion or result) or of the card's other phone cards, by id.
    Q_INVOKABLE void linkTo(const QString& personID);
    Q_INVOKABLE void keepLinkedInOnly();
    Q_INVOKABLE void panelSkip() { moveOn(); }
    // The header.
    Q_INVOKABLE void updateAll();
    Q_INVOKABLE void openConfirmAll();
    // The apply-all sheet: apply (then the round closes) or back to the cards.
    Q_INVOKABLE void applyAllGo();
    Q_INVOKABLE void applyAllBack() { applyAllDone(false); }
    void applyAllDone(bool applied);
    // The round came on screen: a round opened to link a row starts on its contact search.
    Q_INVOKABLE void appear();
    // "Done" and Escape.
    Q_INVOKABLE void done();

Q_SIGNALS:
    void changed();
    // The round asks to be closed.
    void dismiss();
    void questionChanged();

private:
    void answerSame(bool withUpdate);
    void moveOn();
    void applyReconnect(const LinkedInListRow& row, LinkedInRoundAnswer answer);
    void link(const LinkedInListRow& row, const LinkedInPhonePerson& person);
    std::set<std::string> effectiveTicks(const LinkedInMatchUpdateCard& card) const;
    // Takes the current card afresh from the model and redraws.
    void refresh();
    void runSearch();
    // Tells what changed, and the question when it is another one.
    void announce();

    QPointer<LinkedInMacModel> model_;
    QPointer<MacReconnectModel> reconnect_;
    // The current card, taken afresh from the model's queue on every change of the model.
    std::optional<LinkedInMatchUpdateCard> current_;
    std::size_t left_ = 0;  // cards of the round's queue
    std::optional<MacPersonRow> phone_;
    int position_ = 1;
    std::optional<LinkedInListRow> saidNo_;
    bool linking_ = false;
    std::string query_;
    std::vector<LinkedInPhonePerson> found_;
    std::set<std::string> ticked_;
    std::optional<std::string> tickedFor_;
    std::optional<LinkedInApplyAll> applyAll_;
    LinkedInRoundReconnect alsoReconnect_;
    std::optional<std::string> alsoTopic_;
    QString asked_;
};

}  // namespace plimsy
