// The placer of a connection who is only on LinkedIn: its own copy of the kept places, the Type
// whose ring editor is open, and the edits, each stored at once through the page model with its
// toast. An edit that leaves the places as they were stores nothing.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

#include "app/linkedin-page/linkedin_mac_model.h"

namespace plimsy {

class LinkedInPlacerView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the LinkedIn person card")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QVariantList places READ places NOTIFY changed)
    Q_PROPERTY(QVariantList missing READ missing NOTIFY changed)
    Q_PROPERTY(bool editorOpen READ editorOpen NOTIFY changed)
    Q_PROPERTY(QString editorTitle READ editorTitle NOTIFY changed)
    Q_PROPERTY(QVariantList rings READ rings NOTIFY changed)
    Q_PROPERTY(bool showsKinds READ showsKinds NOTIFY changed)
    Q_PROPERTY(QVariantList kinds READ kinds NOTIFY changed)

public:
    LinkedInPlacerView(LinkedInMacModel* model, LinkedInListRow row, QObject* parent = nullptr);

    const std::vector<LinkedInPlace>& placeList() const { return places_; }
    const std::optional<Layer>& layer() const { return layer_; }
    QString title() const;
    QVariantList places() const;
    QVariantList missing() const;
    bool editorOpen() const { return layer_.has_value(); }
    QString editorTitle() const;
    QVariantList rings() const;
    bool showsKinds() const;
    QVariantList kinds() const;

    Q_INVOKABLE void openType(const QString& layer);
    Q_INVOKABLE void ring(const QString& ring);
    // A kind's raw word; empty clears it.
    Q_INVOKABLE void kind(const QString& kind);
    Q_INVOKABLE void kindSave();
    Q_INVOKABLE void kindSkip();
    Q_INVOKABLE void remove(const QString& layer);
    // "Done" and Escape.
    Q_INVOKABLE void close() { Q_EMIT closed(); }

Q_SIGNALS:
    void changed();
    void closed();

private:
    void commit(std::vector<LinkedInPlace> next, const std::string& toast);
    const LinkedInPlace* placeOf(Layer layer) const;

    QPointer<LinkedInMacModel> model_;
    LinkedInListRow row_;
    std::vector<LinkedInPlace> places_;
    std::optional<Layer> layer_;
};

}  // namespace plimsy
