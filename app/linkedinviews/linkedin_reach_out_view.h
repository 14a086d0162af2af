// The reach-out sheet's own state over the LinkedIn page model: the message being put together
// from ticked lines, the note of the last "Save as line", the Chrome profile menu, and sending
// (copy the message, open the profile). Made fresh for every sheet; nothing reaches the model
// before a save, a send or a profile choice.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <optional>
#include <string>

#include "app/linkedin-page/linkedin_mac_model.h"

namespace plimsy {

class LinkedInReachOutView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the LinkedIn sheets")
    Q_PROPERTY(QString rowID READ rowID CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString lead READ lead CONSTANT)
    Q_PROPERTY(QString hiText READ hiText CONSTANT)
    Q_PROPERTY(bool hi READ hi WRITE setHi NOTIFY changed)
    Q_PROPERTY(bool showsConnected READ showsConnected CONSTANT)
    Q_PROPERTY(bool connected READ connected WRITE setConnected NOTIFY changed)
    Q_PROPERTY(QString connectedWords READ connectedWords WRITE setConnectedWords NOTIFY changed)
    Q_PROPERTY(QString connectedPlaceholder READ connectedPlaceholder CONSTANT)
    Q_PROPERTY(bool showsHowAreThings READ showsHowAreThings CONSTANT)
    Q_PROPERTY(QString howAreThingsText READ howAreThingsText CONSTANT)
    Q_PROPERTY(bool howAreThings READ howAreThings WRITE setHowAreThings NOTIFY changed)
    Q_PROPERTY(bool cameToMind READ cameToMind WRITE setCameToMind NOTIFY changed)
    Q_PROPERTY(QVariantList savedLines READ savedLines NOTIFY changed)
    Q_PROPERTY(bool showsNumber READ showsNumber CONSTANT)
    Q_PROPERTY(bool number READ number WRITE setNumber NOTIFY changed)
    Q_PROPERTY(bool own READ own WRITE setOwn NOTIFY changed)
    Q_PROPERTY(QString ownText READ ownText WRITE setOwnText NOTIFY changed)
    Q_PROPERTY(bool offersSaveLine READ offersSaveLine NOTIFY changed)
    Q_PROPERTY(QString saveLineText READ saveLineText NOTIFY changed)
    Q_PROPERTY(bool slotFree READ slotFree NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString lineNote READ lineNote NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool chromeOffered READ chromeOffered NOTIFY chromeChanged)
    Q_PROPERTY(QString chromeLabel READ chromeLabel NOTIFY chromeChanged)
    Q_PROPERTY(QVariantList chromeProfiles READ chromeProfiles NOTIFY chromeChanged)

public:
    LinkedInReachOutView(LinkedInMacModel* model, const LinkedInMacModel::ReachOutTarget& target,
                         QObject* parent = nullptr);

    const LinkedInReachOut& builder() const { return builder_; }
    QString rowID() const;
    QString title() const;
    QString lead() const;
    QString hiText() const;
    bool hi() const { return builder_.hi; }
    void setHi(bool on) { edit(builder_.hi, on); }
    bool showsConnected() const { return builder_.showsConnected(); }
    bool connected() const { return builder_.connected; }
    void setConnected(bool on) { edit(builder_.connected, on); }
    QString connectedWords() const { return QString::fromStdString(builder_.connectedWords); }
    void setConnectedWords(const QString& words) { edit(builder_.connectedWords, words.toStdString()); }
    QString connectedPlaceholder() const;
    bool showsHowAreThings() const { return builder_.showsHowAreThings(); }
    QString howAreThingsText() const;
    bool howAreThings() const { return builder_.howAreThings; }
    void setHowAreThings(bool on) { edit(builder_.howAreThings, on); }
    bool cameToMind() const { return builder_.cameToMind; }
    void setCameToMind(bool on) { edit(builder_.cameToMind, on); }
    QVariantList savedLines() const;
    bool showsNumber() const { return showsNumber_; }
    bool number() const { return builder_.number; }
    void setNumber(bool on) { edit(builder_.number, on); }
    bool own() const { return builder_.own; }
    void setOwn(bool on) { edit(builder_.own, on); }
    QString ownText() const { return QString::fromStdString(builder_.ownText); }
    void setOwnText(const QString& text) { edit(builder_.ownText, text.toStdString()); }
    bool offersSaveLine() const { return builder_.own && builder_.offersSaveLine(); }
    // "Save as line <slot>", or the all-slots-taken note when no slot is free.
    QString saveLineText() const;
    bool slotFree() const { return builder_.nextFreeSlot().has_value(); }
    bool saving() const { return saving_; }
    QString lineNote() const { return lineNote_ ? QString::fromStdString(*lineNote_) : QString(); }
    QString message() const { return QString::fromStdString(builder_.message()); }
    bool chromeOffered() const;
    QString chromeLabel() const;
    QVariantList chromeProfiles() const;

    Q_INVOKABLE void setSaved(int slot, bool on);
    // Saves the own line off the GUI thread; the note and the builder come back when it is done.
    Q_INVOKABLE void saveLine();
    // Copies the message and opens the profile, then the sheet closes.
    Q_INVOKABLE void send();
    Q_INVOKABLE void chooseChromeProfile(const QString& directory);
    Q_INVOKABLE void useDefaultBrowser();
    // The sheet came on screen: Chrome's profiles are read again.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void cancel() { Q_EMIT dismiss(); }

Q_SIGNALS:
    void changed();
    void chromeChanged();
    void dismiss();

private:
    template <typename T>
    void edit(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        Q_EMIT changed();
    }

    QPointer<LinkedInMacModel> model_;
    LinkedInMacModel::ReachOutTarget target_;
    LinkedInReachOut builder_;
    bool showsNumber_ = false;
    std::optional<std::string> lineNote_;
    bool saving_ = false;
};

}  // namespace plimsy
