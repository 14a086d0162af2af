// Sets small items such as tag chips side by side, wrapping onto further rows when the width
// runs out, like words in a paragraph. A chip wider than the width sits alone on its row and is
// cut to the width; chips of a row share their top edge.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QSizeF>

#include <limits>
#include <vector>

namespace plimsy {

class ChipFlow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The gap between two chips of a row and between two rows.
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    // The width the chips may take; unset (0 or less): no limit, every chip on one row.
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY availableWidthChanged)

public:
    struct Row {
        std::vector<int> items;  // positions of the row's chips, in order
        double width = 0;        // capped chip widths plus the gaps
        double height = 0;       // the tallest chip
        bool operator==(const Row&) const = default;
    };

    explicit ChipFlow(QQuickItem* parent = nullptr);

    // The rows of chips of these ideal sizes within `width` (infinity: no limit).
    static std::vector<Row> rows(const std::vector<QSizeF>& chips, double width, double spacing);
    // The size those rows take: the widest row by the rows' heights and the gaps between them.
    static QSizeF size(const std::vector<Row>& rows, double spacing);

    double spacing() const { return spacing_; }
    void setSpacing(double spacing);
    double availableWidth() const { return availableWidth_; }
    void setAvailableWidth(double width);

Q_SIGNALS:
    void spacingChanged();
    void availableWidthChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void updatePolish() override;

private:
    double spacing_ = 4;
    double availableWidth_ = 0;
};

}  // namespace plimsy
