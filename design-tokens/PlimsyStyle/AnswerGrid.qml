import QtQuick
import QtQuick.Layouts
import PlimsyStyle

// Answer tiles (the items declared inside) three to a row, in equal flexible columns 8 apart,
// rows 8 apart, filled row by row. The tiles give the columns their equal share of the width.
GridLayout {
    columns: 3
    columnSpacing: 8
    rowSpacing: 8
}
