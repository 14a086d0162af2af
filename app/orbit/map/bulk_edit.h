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
    // {name, on} per tag in use, most people first, at most 40.
    Q_PROPERTY(QVariantList tags READ tags NOTIFY changed)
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
    QVariantList tags() const;
    int revision() const { return revision_; }
    static BulkEditWords words();

    Q_INVOKABLE void toggleTag(const QString& tag);
    Q_INVOKABLE void addTag(const QString& typed);
    Q_INVOKABLE void setReason(const QString& reason);
    // The cities in use that hold the typed text (folded, trimmed): {name, text}; all when empty.
    Q_INVOKABLE QVariantList rail(const QString& query);
    // The rail's height for its number of rows.
    Q_INVOKABLE qreal railHeight(int rows) const;
    // Return in the city field: the rail's first city, else the text as typed.
    Q_INVOKABLE void submitCity(const QString& query);
    Q_INVOKABLE void pickCity(const QString& city);
    Q_INVOKABLE void clearCity();

Q_SIGNALS:
    void changed();

private:
    void pick(const std::optional<std::string>& city);

    QPointer<MacOrbitModel> page_;
    int revision_ = 0;
};

}  // namespace plimsy
