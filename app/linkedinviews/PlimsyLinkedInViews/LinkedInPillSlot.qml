import QtQuick

// One slot of a connection's pill line: it makes its button (`sourceComponent`) only while it
// holds a pill, and the button reads the pill from it.
Loader {
    /// The pill the slot holds; empty: the slot makes nothing.
    property string pill
    active: pill !== ""
    visible: active
}
