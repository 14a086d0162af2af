#include "app/PlimsyWindow/row_subject.h"

#include <QtQml/private/qqmlcontextdata_p.h>
#include <QtQml/private/qqmldata_p.h>
#include <QJSValue>
#include <QStringList>
#include <QVariantMap>

namespace plimsy {

namespace {

// The key a row's values carry: a row the model hands whole (a map, a script object, an object),
// by its identifier, else its name; a plain value is its own key.
QString keyOfValues(const QVariant& values) {
    static const char* const names[] = {"id", "key", "name"};
    if (values.canConvert<QJSValue>() && values.metaType() == QMetaType::fromType<QJSValue>()) {
        const QJSValue value = values.value<QJSValue>();
        if (value.isObject() && !value.isArray()) {
            for (const char* name : names)
                if (const QJSValue part = value.property(QLatin1String(name));
                    !part.isUndefined() && !part.isNull())
                    return part.toString();
            return {};
        }
        return value.isUndefined() || value.isNull() ? QString() : value.toString();
    }
    if (values.metaType() == QMetaType::fromType<QVariantMap>()) {
        const QVariantMap map = values.toMap();
        for (const char* name : names)
            if (const QVariant part = map.value(QLatin1String(name)); part.isValid()) return part.toString();
        return {};
    }
    if (auto* object = values.value<QObject*>()) {
        for (const char* name : names)
            if (const QVariant part = object->property(name); part.isValid()) return part.toString();
        return {};
    }
    return values.toString();
}

// The key of the row a delegate made by a list, a grid or a repeater shows, from its model: the
// row's own identifier among its values, else the row's values' key. Empty when the model gives
// the row none: a model over a count of rows gives only a position, which is no subject.
QString rowKeyOf(const QObject* made) {
    static const char* const roles[] = {"subject", "rowId", "targetId", "personId", "id", "key"};
    for (const char* role : roles)
        if (const QVariant value = made->property(role); value.isValid() && !value.toString().isEmpty())
            return value.toString();
    // A model of one value a row (a list of names, of values, of objects) hands it as the row's data.
    const QVariant data = made->property("modelData");
    if (!data.isValid()) return {};
    // A count's rows: the value is the row's position.
    if (data.metaType() == QMetaType::fromType<int>() || data.metaType() == QMetaType::fromType<double>() ||
        data.metaType() == QMetaType::fromType<qlonglong>())
        return made->property("index") == data ? QString() : data.toString();
    return keyOfValues(data);
}

}  // namespace

// The rows a model made that the item lies in, innermost first: what the model holds of each row
// (its delegate's data, holding its values and its position), found among the contexts the item
// and the items holding it were made in: a context's own object, or its extra one where the
// delegate takes its values as required properties.
QList<QObject*> rowsMadeAround(const QQuickItem* item) {
    QList<QObject*> rows;
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        const QQmlData* data = QQmlData::get(at);
        if (!data) continue;
        for (QQmlContextData* context = data->context; context; context = context->parent().data()) {
            for (QObject* made : {context->extraObject(), context->contextObject()})
                if (made && made->inherits("QQmlDelegateModelItem") && !rows.contains(made)) rows << made;
        }
    }
    return rows;
}

QStringList rowKeysOf(const QQuickItem* item) {
    QStringList keys;
    for (QObject* made : rowsMadeAround(item)) keys.prepend(rowKeyOf(made));
    return keys;
}

QString rowSubjectOf(const QQuickItem* item) {
    const QStringList keys = rowKeysOf(item);
    if (keys.contains(QString())) return {};
    return keys.join(QChar(0x1e));
}

}  // namespace plimsy
