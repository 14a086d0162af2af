import QtQml

// The person a grid row shows, as its placement lines read it: one per row, so a rebind sets the
// person's id and name once for all of the row's lines.
QtObject {
    required property string rowId
    required property string name
}
