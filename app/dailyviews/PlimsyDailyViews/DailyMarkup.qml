pragma Singleton
import QtQml

// Words set into styled text stay words: their markup characters are escaped.
QtObject {
    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
}
