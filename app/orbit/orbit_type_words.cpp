// The words and colours of the Types and business kinds as the orbit pages' views ask for them.
#include "app/orbit/orbit_page_model.h"

#include <QVariantMap>

#include "app/orbit/layer_color.h"
#include "people/model/placement.h"

namespace plimsy {

QColor MacOrbitModel::typeColor(const QString& layer) const {
    const auto found = layerFromRaw(layer.toStdString());
    return found ? layerColor(*found) : QColor(Qt::transparent);
}

QString MacOrbitModel::typeWord(const QString& layer) const {
    const auto found = layerFromRaw(layer.toStdString());
    return found ? QString::fromUtf8(plimsy::name(*found)) : QString();
}

QVariantList MacOrbitModel::businessKinds() const {
    QVariantList kinds;
    for (BusinessKind kind : allBusinessKinds) {
        QVariantMap entry;
        entry["kind"] = QString::fromUtf8(rawValue(kind));
        entry["word"] = QString::fromUtf8(plimsy::name(kind));
        kinds.push_back(entry);
    }
    return kinds;
}

}  // namespace plimsy
