// The map's fixed words as its views read them: the you mark, the empty lines, the list's help
// and the zoom buttons with their help.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

namespace plimsy {

struct MapStageWords {
    Q_GADGET
    QML_VALUE_TYPE(mapStageWords)
    Q_PROPERTY(QString you MEMBER you CONSTANT)
    Q_PROPERTY(QString noneOnMap MEMBER noneOnMap CONSTANT)
    Q_PROPERTY(QString trayEmpty MEMBER trayEmpty CONSTANT)
    Q_PROPERTY(QString cellEmpty MEMBER cellEmpty CONSTANT)
    Q_PROPERTY(QString mapEmptyFiltered MEMBER mapEmptyFiltered CONSTANT)
    Q_PROPERTY(QString clearFilters MEMBER clearFilters CONSTANT)
    Q_PROPERTY(QString paneHelpList MEMBER paneHelpList CONSTANT)
    Q_PROPERTY(QString zoomIn MEMBER zoomIn CONSTANT)
    Q_PROPERTY(QString zoomOut MEMBER zoomOut CONSTANT)
    Q_PROPERTY(QString zoomFit MEMBER zoomFit CONSTANT)
    Q_PROPERTY(QString zoomInHelp MEMBER zoomInHelp CONSTANT)
    Q_PROPERTY(QString zoomOutHelp MEMBER zoomOutHelp CONSTANT)
    Q_PROPERTY(QString zoomFitHelp MEMBER zoomFitHelp CONSTANT)

public:
    QString you;
    QString noneOnMap;
    QString trayEmpty;
    QString cellEmpty;
    QString mapEmptyFiltered;
    QString clearFilters;
    QString paneHelpList;
    QString zoomIn;
    QString zoomOut;
    QString zoomFit;
    QString zoomInHelp;
    QString zoomOutHelp;
    QString zoomFitHelp;
};

}  // namespace plimsy
