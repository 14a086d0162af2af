#include "design-tokens/PlimsyStyle/recompute.h"

namespace plimsy::PlimsyStyle {

QVariant Recompute::on(const QVariant& change, const QVariant& value) const {
    Q_UNUSED(change)  // the binding read it, and that read is all it is for
    return value;
}

}  // namespace plimsy::PlimsyStyle
