// What the Reconnect page's views read and call, over the app model's Reconnect page model: the
// list column (title, quiet line, side picker, chips, outreach strip, sections and rows), the
// card of the selected row with its actions, the toast, the remove question and the picker
// sheet. Lists are list models updated in place, so a rebuild that changes nothing redraws
// nothing and leaves open popovers, ticks and typed text alone. One per window.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <map>

#include "app/reconnect/mac_reconnect_model.h"
#include "app/reconnectviews/reconnect_list_model.h"
#include "app/reconnectviews/reconnect_picker_view.h"
#include "signals/reconnect/mac_reconnect_lines.h"

namespace plimsy {

class MacModel;

class ReconnectPageView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
    // The list column.
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool hasPage READ hasPage NOTIFY changed)
    Q_PROPERTY(QString quietLine READ quietLine NOTIFY changed)
    Q_PROPERTY(plimsy::ReconnectListModel* sides READ sides CONSTANT)
    Q_PROPERTY(plimsy::ReconnectListModel* chips READ chips CONSTANT)
    Q_PROPERTY(QString outreachLabel READ outreachLabel CONSTANT)
    Q_PROPERTY(bool hasStrip READ hasStrip NOTIFY changed)
    Q_PROPERTY(QString stripTitle READ stripTitle NOTIFY changed)
    Q_PROPERTY(QString stripCounts READ stripCounts NOTIFY changed)
    Q_PROPERTY(QString stripGap READ stripGap NOTIFY changed)
    // The index among gapTexts() of the strip's gap in force, or -1.
    Q_PROPERTY(int stripGapIndex READ stripGapIndex NOTIFY changed)
    Q_PROPERTY(QString stripReview READ stripReview NOTIFY changed)
    Q_PROPERTY(plimsy::ReconnectListModel* stripOffers READ stripOffers CONSTANT)
    Q_PROPERTY(plimsy::ReconnectListModel* rows READ rows CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString selected READ selected NOTIFY changed)
    // The card.
    Q_PROPERTY(bool hasCard READ hasCard NOTIFY changed)
    Q_PROPERTY(QString cardPlaceholder READ cardPlaceholder NOTIFY changed)
    Q_PROPERTY(QString cardKey READ cardKey NOTIFY changed)
    Q_PROPERTY(QString why READ why NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString sub READ sub NOTIFY changed)
    Q_PROPERTY(bool showsBox READ showsBox NOTIFY changed)
    Q_PROPERTY(bool canAddTopic READ canAddTopic NOTIFY changed)
    Q_PROPERTY(plimsy::ReconnectListModel* box READ box CONSTANT)
    Q_PROPERTY(QString ask READ ask NOTIFY changed)
    Q_PROPERTY(QString askOther READ askOther NOTIFY changed)
    Q_PROPERTY(bool linkedInOnly READ linkedInOnly NOTIFY changed)
    Q_PROPERTY(bool hasPhone READ hasPhone NOTIFY changed)
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY changed)
    Q_PROPERTY(bool showsMarkTried READ showsMarkTried NOTIFY changed)
    Q_PROPERTY(plimsy::ReconnectListModel* openTopics READ openTopics CONSTANT)
    Q_PROPERTY(bool canSnooze READ canSnooze NOTIFY changed)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY changed)
    // The toast, the remove question and the picker.
    Q_PROPERTY(bool hasToast READ hasToast NOTIFY toastChanged)
    Q_PROPERTY(QString toastText READ toastText NOTIFY toastChanged)
    // Each toast's own: a toast that replaces another is told as a new one.
    Q_PROPERTY(QString toastID READ toastID NOTIFY toastChanged)
    Q_PROPERTY(bool toastUndo READ toastUndo NOTIFY toastChanged)
    Q_PROPERTY(bool removeAskOpen READ removeAskOpen NOTIFY removeAskChanged)
    Q_PROPERTY(plimsy::ReconnectListModel* removeChoices READ removeChoices CONSTANT)
    Q_PROPERTY(plimsy::ReconnectPickerView* picker READ picker NOTIFY pickerChanged)
    Q_PROPERTY(QDate today READ today NOTIFY changed)
    // Whether the page is on screen: the minute's rebuild runs only then.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit ReconnectPageView(MacModel* model, QObject* parent = nullptr);
    // Over a page model alone (tests); the app model's triggers are then not followed.
    explicit ReconnectPageView(MacReconnectModel* reconnect, QObject* parent = nullptr);

    MacReconnectModel* reconnect() const { return rc_; }

    QString title() const;
    bool hasPage() const;
    QString quietLine() const;
    ReconnectListModel* sides() const { return sides_; }
    ReconnectListModel* chips() const { return chips_; }
    QString outreachLabel() const;
    bool hasStrip() const;
    QString stripTitle() const { return stripTitle_; }
    QString stripCounts() const { return stripCounts_; }
    QString stripGap() const { return stripGap_; }
    int stripGapIndex() const { return stripGapIndex_; }
    QString stripReview() const { return stripReview_; }
    ReconnectListModel* stripOffers() const { return stripOffers_; }
    ReconnectListModel* rows() const { return rows_; }
    QString emptyText() const;
    QString selected() const;

    bool hasCard() const { return card_.has_value(); }
    QString cardPlaceholder() const;
    QString cardKey() const;
    QString why() const { return why_; }
    QString name() const;
    QString sub() const;
    bool showsBox() const;
    bool canAddTopic() const;
    ReconnectListModel* box() const { return box_; }
    QString ask() const;
    QString askOther() const;
    bool linkedInOnly() const { return card_ && card_->isLinkedInOnly(); }
    bool hasPhone() const { return card_ && card_->phone.has_value(); }
    bool hasProfile() const { return card_ && card_->profileURL.has_value(); }
    bool showsMarkTried() const { return openTopics_->count() > 0; }
    ReconnectListModel* openTopics() const { return openTopics_; }
    bool canSnooze() const;
    bool canRemove() const;

    bool hasToast() const { return rc_ && rc_->toast().has_value(); }
    QString toastText() const;
    QString toastID() const { return hasToast() ? QString::fromStdString(rc_->toast()->id) : QString(); }
    // Not while its undo runs: one undo per toast.
    bool toastUndo() const { return hasToast() && rc_->toast()->undo.has_value() && !rc_->undoing(); }
    bool removeAskOpen() const { return rc_ && rc_->removeAsk().has_value(); }
    ReconnectListModel* removeChoices() const { return removeChoices_; }
    ReconnectPickerView* picker() const { return picker_; }
    QDate today() const;
    bool active() const { return active_; }
    void setActive(bool active);

    // ---- The page ----------------------------------------------------------------------
    // The page came on screen: the orbit's load when none ran, then a refresh.
    Q_INVOKABLE void appear();
    // The minute's tick: a rebuild from what the model holds.
    Q_INVOKABLE void tick();
    Q_INVOKABLE void setSide(const QString& side);
    Q_INVOKABLE void toggleChip(const QString& key);
    Q_INVOKABLE void select(const QString& subjectKey);

    // ---- Rows and card -----------------------------------------------------------------
    // "message", "call" or "linkedIn" for the row's subject; the row is selected first.
    Q_INVOKABLE void rowHandOff(const QString& subjectKey, const QString& kind);
    Q_INVOKABLE void handOff(const QString& kind);
    Q_INVOKABLE void answer(bool yes);
    Q_INVOKABLE void addTopic();
    Q_INVOKABLE void done(const QString& topic);
    Q_INVOKABLE void removeTopic(const QString& topic, const QString& name);
    Q_INVOKABLE void addTry(const QString& topic, const QDate& day);
    Q_INVOKABLE void moveTry(const QString& tryID, const QDate& day);
    Q_INVOKABLE void deleteTry(const QString& tryID);
    Q_INVOKABLE QDate tryDate(const QString& dayKey) const;
    // The mark-tried popover: the preselected topic key ("" for all), the confirm title and
    // the act. `when` is "today", "yesterday" or "picked".
    Q_INVOKABLE QString markTriedPrePick() const;
    Q_INVOKABLE QString markTriedTitle(const QString& when, const QDate& picked) const;
    Q_INVOKABLE void markTried(const QString& topic, const QString& when, const QDate& picked);
    Q_INVOKABLE QStringList snoozeTexts() const;
    Q_INVOKABLE void snooze(int index);
    Q_INVOKABLE void remove();

    // ---- Toast, remove question, strip, possible tries ----------------------------------
    Q_INVOKABLE void undo();
    Q_INVOKABLE void closeToast();
    Q_INVOKABLE void confirmRemove(int index);
    Q_INVOKABLE void cancelRemove();
    Q_INVOKABLE QStringList gapTexts() const;
    Q_INVOKABLE void setGap(int index);
    Q_INVOKABLE void sawYes(const QString& offerID);
    Q_INVOKABLE void sawNo(const QString& offerID);

    // Words of the page's fixed texts, for the views; empty for a name not known. wordNamed is
    // the same without a view.
    Q_INVOKABLE QString word(const QString& name) const { return wordNamed(name); }
    static QString wordNamed(const QString& name);
    Q_INVOKABLE QString removeFromTopic(const QString& name) const;

Q_SIGNALS:
    void changed();
    void toastChanged();
    void removeAskChanged();
    void pickerChanged();
    void activeChanged();

private:
    void follow();
    void update();
    void updateLists();
    void updateCard();
    // Whether the window shows the Reconnect page, or there is no window's choice to follow.
    bool listsShown() const;
    void updatePicker();
    void updateRemoveAsk();
    std::optional<MacPossibleTry> offer(const QString& id) const;
    QVariantMap offerRow(const MacPossibleTry& offer) const;
    // A list model kept per key, so delegates keep theirs across rebuilds.
    ReconnectListModel* child(std::map<QString, ReconnectListModel*>& kept,
                              std::map<QString, ReconnectListModel*>& used, const QString& key,
                              const QList<QByteArray>& roles);
    Date now() const;
    Calendar calendar() const;

    QPointer<MacModel> mac_;
    QPointer<MacReconnectModel> rc_;
    ReconnectListModel* sides_;
    ReconnectListModel* chips_;
    ReconnectListModel* stripOffers_;
    ReconnectListModel* rows_;
    ReconnectListModel* box_;
    ReconnectListModel* openTopics_;
    ReconnectListModel* removeChoices_;
    std::map<QString, ReconnectListModel*> pills_;
    std::map<QString, ReconnectListModel*> rowOffers_;
    std::map<QString, ReconnectListModel*> tries_;
    ReconnectPickerView* picker_ = nullptr;
    std::optional<MacReconnectPerson> card_;
    std::optional<ReconnectRow> cardRow_;
    std::vector<MacReconnect::BoxRow> boxRows_;
    QString why_;
    QString stripTitle_;
    QString stripCounts_;
    QString stripGap_;
    int stripGapIndex_ = -1;
    QString stripReview_;
    QString stripTopic_;
    qsizetype linkedInRows_ = 0;
    bool active_ = false;
    // The lists were not made again for a change while another page was shown.
    bool listsStale_ = false;
};

}  // namespace plimsy
