// What the Composer page draws, read from the window's Composer model and the app model's
// Composer index: the target list, the draft pane (rows in send order, the text, the question
// after a single hand-off, the send buttons) and the queue sheet; and every action of the page,
// each one call on the Composer model or one change of its draft.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace plimsy {

class ComposeModel;
class ComposeTargetsModel;
class GroupActions;
class MacModel;

class ComposePageModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("app/compose/group_actions.h")
    Q_MOC_INCLUDE("app/composeviews/compose_targets_model.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
    Q_PROPERTY(plimsy::ComposeTargetsModel* targets READ targets CONSTANT)
    Q_PROPERTY(plimsy::GroupActions* actions READ actions CONSTANT)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QString toast READ toast NOTIFY toastChanged)
    // The toast's saying: it rises with each toast said, the same words said again too; 0: none.
    Q_PROPERTY(int toastSerial READ toastSerial NOTIFY toastChanged)
    // The draft pane.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(bool hasRows READ hasRows NOTIFY changed)
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(bool needsWords READ needsWords NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool showsSeparately READ showsSeparately NOTIFY changed)
    Q_PROPERTY(QString separatelyLabel READ separatelyLabel NOTIFY changed)
    Q_PROPERTY(bool canSendSeparately READ canSendSeparately NOTIFY changed)
    Q_PROPERTY(QString sendLabel READ sendLabel NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    Q_PROPERTY(bool asksOne READ asksOne NOTIFY changed)
    Q_PROPERTY(QString askLine READ askLine NOTIFY changed)
    // The queue sheet.
    Q_PROPERTY(bool hasQueue READ hasQueue NOTIFY changed)
    Q_PROPERTY(bool queueDone READ queueDone NOTIFY changed)
    Q_PROPERTY(QString kicker READ kicker NOTIFY changed)
    Q_PROPERTY(QVariantList bars READ bars NOTIFY changed)
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY changed)
    Q_PROPERTY(QString sheetNote READ sheetNote NOTIFY changed)
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    Q_PROPERTY(bool canOpen READ canOpen NOTIFY changed)
    Q_PROPERTY(bool showsPause READ showsPause NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(QString openLabel READ openLabel NOTIFY changed)
    Q_PROPERTY(QString doneTitle READ doneTitle NOTIFY changed)

public:
    ComposePageModel(MacModel* model, ComposeModel* composer, GroupActions* actions,
                     QObject* parent = nullptr);

    ComposeTargetsModel* targets() const { return targets_; }
    GroupActions* actions() const { return actions_; }

    QString query() const;
    void setQuery(const QString& query);
    QString toast() const;
    int toastSerial() const;
    QString text() const;
    void setText(const QString& text);
    bool hasRows() const;
    QString header() const;
    bool needsWords() const;
    QVariantList rows() const;
    bool showsSeparately() const;
    QString separatelyLabel() const;
    bool canSendSeparately() const;
    QString sendLabel() const;
    bool canSend() const;
    bool asksOne() const;
    QString askLine() const;
    bool hasQueue() const;
    bool queueDone() const;
    QString kicker() const;
    QVariantList bars() const;
    QString sheetTitle() const;
    QString sheetNote() const;
    QVariantList items() const;
    bool canOpen() const;
    bool showsPause() const;
    bool paused() const;
    QString openLabel() const;
    QString doneTitle() const;

    // The page came on screen: the orbit load when none ran, the thread scan when allowed.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void togglePick(const QString& targetID);
    Q_INVOKABLE void toggleTarget(const QString& targetID);
    Q_INVOKABLE void toggleOwn(const QString& targetID);
    Q_INVOKABLE void toggleTogether(const QString& targetID);
    Q_INVOKABLE void setApp(int rowID, bool whatsApp);
    Q_INVOKABLE void see(int rowID);
    Q_INVOKABLE void split(int rowID);
    Q_INVOKABLE void removeRow(int rowID);
    Q_INVOKABLE void removeMember(const QString& personID, int rowID);
    Q_INVOKABLE void send();
    Q_INVOKABLE void sendSeparately();
    Q_INVOKABLE void confirm(bool sent);
    Q_INVOKABLE void skip();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void done();
    Q_INVOKABLE void keepDraft();
    Q_INVOKABLE void pauseOrResume();
    // Opens the next queued message (the sheet's open button and Ctrl+Return).
    Q_INVOKABLE void openNext();

Q_SIGNALS:
    void changed();
    void queryChanged();
    void toastChanged();

private:
    MacModel* model_;
    ComposeModel* composer_;
    GroupActions* actions_;
    ComposeTargetsModel* targets_;
};

}  // namespace plimsy
