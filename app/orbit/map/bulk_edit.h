// What the bulk tag and city popovers show and do for the ticked people of the orbit pages:
// their head (title, read-only note, skipped line), the tag chips, the city rail, and the
// edits, each one change of the page model's placing state. Window's thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <functional>

#include "app/orbit/map/bulk_edit_words.h"
#include "app/orbit/orbit_page_model.h"

namespace plimsy {

class BulkEdit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(plimsy::MacOrbitModel* page READ page WRITE setPage NOTIFY changed)
    Q_PROPERTY(QString tagTitle READ tagTitle NOTIFY changed)
    Q_PROPERTY(QString cityTitle READ cityTitle NOTIFY changed)
    Q_PROPERTY(QString readOnlyNote READ readOnlyNote NOTIFY changed)
    Q_PROPERTY(QString skippedLine READ skippedLine NOTIFY changed)
    Q_PROPERTY(bool editable READ editable NOTIFY changed)
    Q_PROPERTY(bool takesReasons READ takesReasons NOTIFY changed)
    // {name, on} per tag in use, most people first, at most 40; then each tag every reached
    // person carries that those leave out (a tag just added), on.
    // The chips, told only when they change: a change of the placing that leaves them as they
    // were (a push of the same people, a tick's write landing as it was shown) makes no chip anew.
    Q_PROPERTY(QVariantList tags READ tags NOTIFY tagsChanged)
    // Counts the changes, so bindings that call rail() follow them.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    // The popovers' fixed words.
    Q_PROPERTY(plimsy::BulkEditWords words READ words CONSTANT)

public:
    explicit BulkEdit(QObject* parent = nullptr);

    MacOrbitModel* page() const { return page_; }
    void setPage(MacOrbitModel* page);
    QString tagTitle() const;
    QString cityTitle() const;
    QString readOnlyNote() const;
    QString skippedLine() const;
    bool editable() const;
    bool takesReasons() const;
    QVariantList tags() const { return tags_; }
    int revision() const { return revision_; }
    static BulkEditWords words();

    Q_INVOKABLE void toggleTag(const QString& tag);
    // The edits of typed words give back the write that carries them (a serial above 0), or 0
    // when they gave none (refused before a write, or nothing to change): the field keeps the
    // words until `landed` says that write is on its way no more and landed.
    Q_INVOKABLE qint64 addTag(const QString& typed);
    Q_INVOKABLE qint64 setReason(const QString& reason);
    // Whether the write is still waiting for its outcome, and whether it landed.
    Q_INVOKABLE bool waits(qint64 write) const;
    Q_INVOKABLE bool landed(qint64 write) const;
    // The cities in use that hold the typed text (folded, trimmed): {name, text}; all when empty.
    Q_INVOKABLE QVariantList rail(const QString& query);
    // The rail's height for its number of rows.
    Q_INVOKABLE qreal railHeight(int rows) const;
    // Return in the city field: the rail's first city, else the text as typed.
    Q_INVOKABLE qint64 submitCity(const QString& query);
    Q_INVOKABLE qint64 pickCity(const QString& city);
    Q_INVOKABLE qint64 clearCity();

Q_SIGNALS:
    void changed();
    void tagsChanged();

private:
    qint64 pick(const std::optional<std::string>& city);
    // Runs the act and gives back the write it gave, 0 when none.
    qint64 writeOf(const ActDoor::Key& key, const std::function<void(MacPlacing&)>& edit);

    QVariantList chips() const;
    // Everything changed: the chips read again, told if they differ.
    void refresh();

    QPointer<MacOrbitModel> page_;
    QVariantList tags_;
    int revision_ = 0;
};

}  // namespace plimsy
