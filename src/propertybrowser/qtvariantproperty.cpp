/*
 * Holds properties as a graph of named nodes that may have several parents and children. A manager
 * owns them and stores a typed QVariant value per property. A value changes through the manager's
 * setValue, which converts to the property's type and announces a real change with
 * propertyChanged, then valueChanged; group properties carry no value. addSubProperty links nodes
 * and announces the link with propertyInserted, refusing self-links, duplicates and cycles. The
 * manager's destructor announces each property's destruction before deleting any of them.
 */
#include "qtvariantproperty.h"

#include <QLocale>

QtProperty::QtProperty(QtVariantPropertyManager* manager, const QString& name)
    : m_manager(manager), m_name(name)
{
}

QtProperty::~QtProperty()
{
    // Unlinks both ways, so no remaining property keeps a pointer to this one.
    for (QtProperty* parent : qAsConst(m_parents))
        parent->m_children.removeAll(this);
    for (QtProperty* child : qAsConst(m_children))
        child->m_parents.removeAll(this);
}

QString QtProperty::valueText() const
{
    return m_manager->valueText(this);
}

bool QtProperty::isAncestorOf(const QtProperty* property) const
{
    // Walks upward through every parent chain. A node may have several parents but the graph has
    // no cycle, since addSubProperty refuses them.
    for (const QtProperty* parent : property->m_parents)
        if (parent == this || isAncestorOf(parent))
            return true;
    return false;
}

void QtProperty::addSubProperty(QtProperty* property)
{
    // Refuses a link that would close a loop: with B already under A, B.addSubProperty(A) fails
    // because A is an ancestor of B.
    if (!property || property == this || m_children.contains(property)
        || property->isAncestorOf(this))
        return;
    // The announced predecessor is the last child before the append, or null for the first one.
    QtProperty* after = m_children.isEmpty() ? nullptr : m_children.last();
    m_children.append(property);
    property->m_parents.append(this);
    emit m_manager->propertyInserted(property, this, after);
}

QtVariantProperty::QtVariantProperty(QtVariantPropertyManager* manager, int type,
                                     const QString& name)
    : QtProperty(manager, name), m_type(type)
{
    if (type != QtVariantPropertyManager::groupTypeId())
        m_value = QVariant(type, nullptr);
}

void QtVariantProperty::setValue(const QVariant& value)
{
    propertyManager()->setValue(this, value);
}

int QtVariantProperty::valueType() const
{
    // Reporting UnknownType for a group makes setValue refuse it and gives it no editor or text.
    return m_type == QtVariantPropertyManager::groupTypeId() ? int(QMetaType::UnknownType)
                                                              : m_type;
}

QtVariantPropertyManager::QtVariantPropertyManager(QObject* parent) : QObject(parent) {}

QtVariantPropertyManager::~QtVariantPropertyManager()
{
    // Browsers and editor factories drop their rows and editors while the
    // properties are still whole.
    for (QtProperty* property : qAsConst(m_properties))
        emit propertyDestroyed(property);
    qDeleteAll(m_properties);
}

int QtVariantPropertyManager::groupTypeId()
{
    return qMetaTypeId<QtGroupPropertyType>();
}

bool QtVariantPropertyManager::isPropertyTypeSupported(int propertyType)
{
    return propertyType == QMetaType::QString || propertyType == QMetaType::Bool
           || propertyType == QMetaType::Double || propertyType == groupTypeId();
}

QtVariantProperty* QtVariantPropertyManager::addProperty(int propertyType, const QString& name)
{
    if (!isPropertyTypeSupported(propertyType))
        return nullptr;
    auto property = new QtVariantProperty(this, propertyType, name);
    m_properties.append(property);
    return property;
}

QtVariantProperty* QtVariantPropertyManager::variantProperty(const QtProperty* property) const
{
    if (!property || property->propertyManager() != this)
        return nullptr;
    // Every property of this manager was made by addProperty.
    return static_cast<QtVariantProperty*>(const_cast<QtProperty*>(property));
}

QVariant QtVariantPropertyManager::value(const QtProperty* property) const
{
    const QtVariantProperty* p = variantProperty(property);
    return p ? p->m_value : QVariant();
}

int QtVariantPropertyManager::propertyType(const QtProperty* property) const
{
    const QtVariantProperty* p = variantProperty(property);
    return p ? p->propertyType() : int(QMetaType::UnknownType);
}

int QtVariantPropertyManager::valueType(const QtProperty* property) const
{
    const QtVariantProperty* p = variantProperty(property);
    return p ? p->valueType() : int(QMetaType::UnknownType);
}

QString QtVariantPropertyManager::valueText(const QtProperty* property) const
{
    const QtVariantProperty* p = variantProperty(property);
    if (!p)
        return QString();
    switch (p->valueType()) {
    case QMetaType::Double:
        // Doubles are shown with two decimals in the current locale, so 3.14159 reads 3.14, or
        // 3,14 in locales using a decimal comma.
        return QLocale().toString(p->m_value.toDouble(), 'f', 2);
    case QMetaType::QString:
    case QMetaType::Bool:
        // A Bool gives the text true or false.
        return p->m_value.toString();
    default:
        return QString();
    }
}

void QtVariantPropertyManager::setValue(QtProperty* property, const QVariant& value)
{
    QtVariantProperty* p = variantProperty(property);
    if (!p || p->valueType() == QMetaType::UnknownType)
        return;
    QVariant converted = value;
    // A value that cannot be converted, such as the text abc for a Double, is ignored without a
    // signal.
    if (!converted.convert(p->valueType()))
        return;
    // An equal value emits nothing, which also ends the round trip from an editor's commit.
    if (converted == p->m_value)
        return;
    p->m_value = converted;
    emit propertyChanged(p);
    emit valueChanged(p, converted);
}
