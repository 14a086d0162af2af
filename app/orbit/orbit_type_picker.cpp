/*
 * Puts the placing state's open picker and kind ask into plain strings for the views, and turns
 * the views' taps back into changes of that state. Nothing is cached: the getters read
 * needs_.placing afresh, and an empty string or list stands for nothing open. That pointer is
 * const, so changes go through needs_.edit or needs_.act. Words from a view are parsed first, and
 * one that names no Type or kind ends there.
 */
#include "app/orbit/orbit_type_picker.h"

#include "app/orbit/orbit_act_keys.h"
#include "signals/placing/mac_placing.h"

namespace plimsy {

OrbitTypePicker::OrbitTypePicker(Needs needs, QObject* parent) : QObject(parent), needs_(std::move(needs)) {}

QString OrbitTypePicker::pickerRow() const {
    const auto& picker = needs_.placing->picker();
    return picker ? QString::fromStdString(picker->row) : QString();
}

QString OrbitTypePicker::pickerMode() const {
    const auto& picker = needs_.placing->picker();
    if (!picker) return {};
    return picker->mode == MacTypePicker::Mode::place ? QStringLiteral("place") : QStringLiteral("add");
}

QString OrbitTypePicker::pickerTitle() const {
    const auto& picker = needs_.placing->picker();
    return picker ? QString::fromStdString(picker->title) : QString();
}

// Keeps the order of the picker's options; the raw values are what pickType parses back.
QStringList OrbitTypePicker::pickerTypes() const {
    QStringList types;
    if (const auto& picker = needs_.placing->picker()) {
        for (Layer layer : picker->options) types.push_back(QString::fromUtf8(rawValue(layer)));
    }
    return types;
}

// An open picker hides the ask, so the two never show together; kindAskKind has no such check.
QString OrbitTypePicker::kindAskRow() const {
    const MacPlacing& placing = *needs_.placing;
    return placing.kindAsk() && !placing.picker() ? QString::fromStdString(placing.kindAsk()->row)
                                                  : QString();
}

QString OrbitTypePicker::kindAskKind() const {
    const auto& ask = needs_.placing->kindAsk();
    return ask && ask->kind ? QString::fromUtf8(rawValue(*ask->kind)) : QString();
}

void OrbitTypePicker::tapPlace(const QString& row) {
    needs_.edit([&](MacPlacing& placing) { placing.tapPlace(row.toStdString()); });
}

void OrbitTypePicker::tapAddType(const QString& row) {
    needs_.edit([&](MacPlacing& placing) { placing.tapAddType(row.toStdString()); });
}

void OrbitTypePicker::closePicker() {
    needs_.edit([](MacPlacing& placing) { placing.closePicker(); });
}

void OrbitTypePicker::pickType(const QString& layer) {
    const auto picked = layerFromRaw(layer.toStdString());
    if (!picked) return;
    const auto& picker = needs_.placing->picker();
    // The row is copied out for the key before the edit runs; with no picker open it is empty.
    const std::string row = picker ? picker->row : std::string();
    needs_.act(OrbitActKeys::line("placing.addType", row, *picked),
               [&](MacPlacing& placing) { placing.pickType(*picked); });
}

void OrbitTypePicker::closeKindAsk() {
    needs_.edit([](MacPlacing& placing) { placing.closeKindAsk(); });
}

void OrbitTypePicker::setKind(const QString& row, const QString& kind) {
    const std::optional<BusinessKind> chosen = businessKindFromRaw(kind.toStdString());
    // An empty kind passes on as nullopt, which clears; a non-empty unknown word must not clear by
    // accident.
    if (!kind.isEmpty() && !chosen) return;
    needs_.act({"placing.kind", row.toStdString()},
               [&](MacPlacing& placing) { placing.setKind(row.toStdString(), chosen); });
}

void OrbitTypePicker::skipKind() {
    const auto& ask = needs_.placing->kindAsk();
    if (!ask) return;
    // Shares setKind's key for the row, so a skip and a choice count as the same act at the door.
    needs_.act({"placing.kind", ask->row}, [](MacPlacing& placing) { placing.skipKind(); });
}

}  // namespace plimsy
