#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

class QtVariantPropertyManager;

// A named value shown as one row of a property browser. Properties are made
// and owned by their manager; a property may hold sub-properties, shown as
// its child rows.
class QtProperty
{
public:
    virtual ~QtProperty();

    QString propertyName() const { return m_name; }
    QtVariantPropertyManager* propertyManager() const { return m_manager; }
    QList<QtProperty*> subProperties() const { return m_children; }
    QString valueText() const;

    // Appends a child row; a property that is already a child here, this
    // property itself or one of its ancestors is refused.
    void addSubProperty(QtProperty* property);

protected:
    QtProperty(QtVariantPropertyManager* manager, const QString& name);

private:
    bool isAncestorOf(const QtProperty* property) const;

    QtVariantPropertyManager* m_manager;
    QString m_name;
    QList<QtProperty*> m_children;
    QList<QtProperty*> m_parents;
};

// A property holding a QVariant of a fixed type.
class QtVariantProperty : public QtProperty
{
public:
    QVariant value() const { return m_value; }
    void setValue(const QVariant& value);
    int propertyType() const { return m_type; }
    int valueType() const;

private:
    friend class QtVariantPropertyManager;
    QtVariantProperty(QtVariantPropertyManager* manager, int type, const QString& name);

    int m_type;
    QVariant m_value;
};

// Type of a property that only groups others; it holds no value.
class QtGroupPropertyType
{
};
Q_DECLARE_METATYPE(QtGroupPropertyType)

// Makes and owns properties of the types string, bool, double and group, keeps
// their values and reports every change.
class QtVariantPropertyManager : public QObject
{
    Q_OBJECT
public:
    explicit QtVariantPropertyManager(QObject* parent = nullptr);
    ~QtVariantPropertyManager() override;

    static int groupTypeId();
    static bool isPropertyTypeSupported(int propertyType);

    // A new property with the type's default value; null for an unsupported type.
    QtVariantProperty* addProperty(int propertyType, const QString& name = QString());

    QList<QtProperty*> properties() const { return m_properties; }
    // The property as one of this manager's, or null.
    QtVariantProperty* variantProperty(const QtProperty* property) const;
    QVariant value(const QtProperty* property) const;
    int propertyType(const QtProperty* property) const;
    int valueType(const QtProperty* property) const;
    // Strings as they are, doubles with two decimals in the locale's format.
    QString valueText(const QtProperty* property) const;

public slots:
    // The value is converted to the property's value type; a value that does
    // not convert is ignored, and so is one equal to the current value.
    void setValue(QtProperty* property, const QVariant& value);

signals:
    void valueChanged(QtProperty* property, const QVariant& value);
    // The value or the shown text of the property changed.
    void propertyChanged(QtProperty* property);
    // The property became a sub-property of parent, after the row `after`
    // (null: first).
    void propertyInserted(QtProperty* property, QtProperty* parent, QtProperty* after);
    // The property is about to be deleted with its manager.
    void propertyDestroyed(QtProperty* property);

private:
    friend class QtProperty;

    QList<QtProperty*> m_properties;
};
