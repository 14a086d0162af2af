// The work behind the two buttons beside a crew or group chat on the Crews page and the person
// card: put the group into this window's Composer (staying, or going to the Composer page), or
// open the group's conversation in the desktop's text-message application (else its addresses
// go on the clipboard with a notice). Also starts the reads a group's buttons need when the
// Composer index does not know the group yet.
//
// Groups are named to the views by key: "crew:" and the crew id, "tag:" and the tag, "chat:"
// and the chat's row id, as the Composer's target ids. GUI thread only.
#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "signals/compose/compose_target.h"

namespace plimsy {

class ComposeModel;
class GroupMessageAction;
class MacModel;

class GroupActions : public QObject {
    Q_OBJECT
    // Grows whenever the Composer index or the draft changes, so bindings over the questions
    // below are asked again.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    // What the last Message button did when it could not open: the addresses are on the
    // clipboard. Empty otherwise, and once dismissed.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    // Grows each time a Message button copies in place of opening, so that the same words said
    // again are told again.
    Q_PROPERTY(int noticeSerial READ noticeSerial NOTIFY noticeChanged)

public:
    // All three must outlive the actions.
    GroupActions(MacModel* model, ComposeModel* composer, GroupMessageAction* messages,
                 QObject* parent = nullptr);

    MacModel* model() const { return model_; }
    ComposeModel* composer() const { return composer_; }

    // "crew:<id>", "tag:<name>", "chat:<row id>"; none for anything else.
    static std::optional<MacComposeSource> sourceFromKey(const QString& key);
    static QString key(const MacComposeSource& source);

    // Adds the group unless the draft has it, then shows the Composer page.
    void compose(const MacComposeSource& source);
    // Adds the group, or removes it when the draft has it; the page stays.
    void toggle(const MacComposeSource& source);
    bool isAdded(const MacComposeSource& source) const;
    // Starts at most one of: the orbit load (when none ran), the thread scan, the name read.
    Q_INVOKABLE void prepare();
    // The index holds a group thread and names.
    bool isReady() const;
    // Opens the group in the desktop's text-message application (else copies its addresses);
    // false when the target has no address, and then nothing happens.
    bool openGroupMessage(const MacComposeTarget& target);

    // The same by key, for the views.
    Q_INVOKABLE bool knows(const QString& key) const;
    Q_INVOKABLE bool canReach(const QString& key) const;
    Q_INVOKABLE bool isAdded(const QString& key) const;
    Q_INVOKABLE void compose(const QString& key);
    Q_INVOKABLE void toggle(const QString& key);
    Q_INVOKABLE void message(const QString& key);

    int revision() const { return revision_; }
    QString notice() const;
    int noticeSerial() const { return noticeSerial_; }
    // The notice read: it goes until the next copy.
    Q_INVOKABLE void dismissNotice();

Q_SIGNALS:
    void changed();
    void noticeChanged();

private:
    std::optional<MacComposeTarget> target(const MacComposeSource& source) const;

    MacModel* model_;
    ComposeModel* composer_;
    GroupMessageAction* messages_;
    int revision_ = 0;
    int noticeSerial_ = 0;
    bool noticeDismissed_ = false;
};

}  // namespace plimsy
