// Qt headers compiled once per Qt target: everything the C++ that qmlcachegen writes for each QML
// file includes (parsing them is most of that file's cost), and what the models, views and their
// tests use most. A group is there only when the target links its Qt module: Qt's CMake packages
// define QT_<MODULE>_LIB for the targets that link the module.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#ifdef QT_CORE_LIB
#include <QtCore/qalgorithms.h>
#include <QtCore/qdatetime.h>
#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrandom.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qtimer.h>
#include <QtCore/qurl.h>
#include <QtCore/qvariant.h>
#endif

#ifdef QT_GUI_LIB
#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#endif

#ifdef QT_QML_LIB
#include <QtQml/qjsengine.h>
#include <QtQml/qjsprimitivevalue.h>
#include <QtQml/qjsvalue.h>
#include <QtQml/qqml.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlprivate.h>
#include <QtQml/qqmlregistration.h>
#endif

#ifdef QT_QUICK_LIB
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#endif

#ifdef QT_TESTLIB_LIB
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#endif
