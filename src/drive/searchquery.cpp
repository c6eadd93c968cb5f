/*
 * Builds Drive query text as a tree. Each SearchQuery is either a node, whose subqueries are
 * joined by one logic operator, or a leaf holding a field, a compare operator and a value; the
 * data is kept in copy-on-write SearchQueryData. addQuery() appends a child and clears the valid
 * flag as soon as a part cannot be written. serialize() walks the tree recursively. The typed
 * subclasses look their Field up in a per-class table of names and forms, write the value through
 * the protected helpers, and then call the plain addQuery().
 */
#include <vantrel/drive/searchquery.h>

#include <vantrel/core/utils.h>

#include <QDateTime>
#include <QList>

#include <cmath>

using namespace Vantrel2::Drive;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::Drive {

// A node uses only subqueries and logicOp; a leaf uses only field, value and compareOp. valid
// starts true and is only ever set to false.
class SearchQueryData : public QSharedData
{
public:
    QList<SearchQuery> subqueries;
    QString field;
    QString value;
    SearchQuery::CompareOperator compareOp = SearchQuery::Contains;
    SearchQuery::LogicOperator logicOp = SearchQuery::And;
    bool valid = true;
};

} // namespace Vantrel2::Drive

namespace {

// Each operator is padded with spaces on both sides. A value outside the enumeration gives a null
// text, and the callers treat that null text as the sign of an invalid operator.
QString compareText(SearchQuery::CompareOperator op)
{
    switch (op) {
    case SearchQuery::Contains:
        return u" contains "_s;
    case SearchQuery::Equal:
        return u" = "_s;
    case SearchQuery::NotEqual:
        return u" != "_s;
    case SearchQuery::Less:
        return u" < "_s;
    case SearchQuery::LessOrEqual:
        return u" <= "_s;
    case SearchQuery::Greater:
        return u" > "_s;
    case SearchQuery::GreaterOrEqual:
        return u" >= "_s;
    case SearchQuery::In:
        return u" in "_s;
    case SearchQuery::Has:
        return u" has "_s;
    }
    return {};
}

QString logicText(SearchQuery::LogicOperator op)
{
    switch (op) {
    case SearchQuery::And:
        return u" and "_s;
    case SearchQuery::Or:
        return u" or "_s;
    }
    return {};
}

// How a field's value is written.
enum class Form {
    QuotedText,
    QuotedDate,
    Boolean,
    Plain
};

struct FieldForm {
    const char16_t *name;
    Form form;
};

template<std::size_t N>
const FieldForm *lookUp(const FieldForm (&table)[N], int field)
{
    // Negative or too large indexes give nullptr. For example, FileFields has 12 entries, so a
    // field of 12 or of -1 finds nothing.
    return (field >= 0 && std::size_t(field) < N) ? &table[field] : nullptr;
}

// The index of each entry is the value of its Field enumerator: title is 0 and sharedWithMe is 11,
// in the same order as FileSearchQuery::Field. DrivesFields and TeamdriveFields follow the same
// rule.
constexpr FieldForm FileFields[] = {
    {u"title", Form::QuotedText},
    {u"fullText", Form::QuotedText},
    {u"mimeType", Form::QuotedText},
    {u"modifiedDate", Form::QuotedDate},
    {u"lastViewedByMeDate", Form::QuotedDate},
    {u"trashed", Form::Boolean},
    {u"starred", Form::Boolean},
    {u"parents", Form::QuotedText},
    {u"owners", Form::QuotedText},
    {u"writers", Form::QuotedText},
    {u"readers", Form::QuotedText},
    {u"sharedWithMe", Form::Boolean},
};

constexpr FieldForm DrivesFields[] = {
    {u"name", Form::QuotedText},
    {u"hidden", Form::Boolean},
    {u"createdDate", Form::QuotedDate},
    {u"memberCount", Form::Plain},
    {u"organizerCount", Form::Plain},
};

constexpr FieldForm TeamdriveFields[] = {
    {u"name", Form::QuotedText},
    {u"createdTime", Form::QuotedDate},
    {u"memberCount", Form::Plain},
    {u"organizerCount", Form::Plain},
};

} // namespace

SearchQuery::SearchQuery(LogicOperator op)
    : d(new SearchQueryData)
{
    d->logicOp = op;
    // An operator outside the enumeration would join the terms with nothing.
    if (logicText(op).isNull()) {
        d->valid = false;
    }
}

SearchQuery::SearchQuery(const SearchQuery &other) = default;
SearchQuery &SearchQuery::operator=(const SearchQuery &other) = default;
SearchQuery::~SearchQuery() = default;

void SearchQuery::addQuery(const QString &field, CompareOperator op, const QString &value)
{
    // The leaf is built as a valid And query and then filled in. Any fault with its parts is
    // recorded on this parent, not on the leaf.
    SearchQuery leaf(And);
    leaf.d->field = field;
    leaf.d->compareOp = op;
    leaf.d->value = value;
    // The leaf is appended even when its parts are faulty; the parent's valid flag then keeps
    // serialize() from writing it.
    d->subqueries.append(leaf);
    // A comparison without a field or a value would be written as nothing between its neighbours,
    // one with an operator outside the enumeration as the field and the value run together.
    if (field.isEmpty() || value.isNull() || compareText(op).isNull()) {
        d->valid = false;
    }
}

void SearchQuery::addQuery(const SearchQuery &query)
{
    // Since the data is copy-on-write, later changes to the caller's query detach it, and they
    // never reach the stored copy or this query's validity.
    d->subqueries.append(query);
    // An empty group would be written as nothing between the logic operators of its neighbours.
    if (!query.isValid() || query.isEmpty()) {
        d->valid = false;
    }
}

bool SearchQuery::isEmpty() const
{
    // A leaf whose value is an empty but non-null text is not empty; a new query has a null value
    // and no children, so it is empty.
    return d->value.isNull() && d->subqueries.isEmpty();
}

bool SearchQuery::isValid() const
{
    return d->valid;
}

void SearchQuery::setInvalid()
{
    d->valid = false;
}

QString SearchQuery::serialize() const
{
    // Subqueries were checked when they were added, so inside a valid tree each recursive call
    // gives a non-null text.
    if (isEmpty() || !isValid()) {
        return {};
    }
    QString text = u"("_s;
    // Children are joined by this node's operator. For example, the leaves title contains 'a' and
    // trashed = false joined with And give ((title contains 'a') and (trashed = false)).
    if (!d->subqueries.isEmpty()) {
        bool first = true;
        for (const SearchQuery &subquery : std::as_const(d->subqueries)) {
            if (!first) {
                text += logicText(d->logicOp);
            }
            first = false;
            text += subquery.serialize();
        }
    } else if (d->compareOp == In) {
        // With In, the value comes first: the field parents with the value 'abc' gives ('abc' in
        // parents).
        text += d->value + compareText(In) + d->field;
    } else {
        text += d->field + compareText(d->compareOp) + d->value;
    }
    return text + u')';
}

QString SearchQuery::quotedText(const QVariant &value)
{
    // An empty text is not refused: it becomes '' with a non-null result.
    if (!value.isValid() || !value.canConvert<QString>()) {
        return {};
    }
    QString text = value.toString();
    // Backslashes are escaped before apostrophes. In the other order, the backslash added for each
    // apostrophe would be doubled again. For example, it's becomes 'it\'s' and a\b becomes 'a\\b'.
    text.replace(u'\\', u"\\\\"_s);
    text.replace(u'\'', u"\\'"_s);
    return u'\'' + text + u'\'';
}

QString SearchQuery::quotedDate(const QVariant &value)
{
    const QDateTime date = value.toDateTime();
    if (!date.isValid()) {
        return {};
    }
    // The value is converted to UTC and written to the second, without a zone suffix; milliseconds
    // are dropped.
    return u'\'' + date.toUTC().toString(u"yyyy-MM-ddThh:mm:ss"_s) + u'\'';
}

QString SearchQuery::boolean(const QVariant &value)
{
    if (!value.isValid() || !value.canConvert<bool>()) {
        return {};
    }
    return Utils::bool2Str(value.toBool());
}

QString SearchQuery::plainNumber(const QVariant &value)
{
    // This goes by the stored type, not by convertibility, so a numeric text such as "5" is
    // refused and gives a null text.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        // A NaN or an infinite value would not give a number in the query, so only finite values
        // are written.
        return std::isfinite(value.toDouble()) ? value.toString() : QString();
    default:
        return {};
    }
}

namespace {

// The value of @p field in its form, through the protected writers of SearchQuery.
template<std::size_t N>
QString formValue(const FieldForm (&table)[N], int field, const QVariant &value, QString (*quoted)(const QVariant &),
                  QString (*date)(const QVariant &), QString (*boolean)(const QVariant &),
                  QString (*plain)(const QVariant &))
{
    // A field outside the table gives a null text, and the typed addQuery() turns that null text
    // into an invalid query.
    const FieldForm *entry = lookUp(table, field);
    if (!entry) {
        return {};
    }
    switch (entry->form) {
    case Form::QuotedText:
        return quoted(value);
    case Form::QuotedDate:
        return date(value);
    case Form::Boolean:
        return boolean(value);
    case Form::Plain:
        return plain(value);
    }
    return {};
}

template<std::size_t N>
QString formName(const FieldForm (&table)[N], int field)
{
    const FieldForm *entry = lookUp(table, field);
    // Returns the table's name for the field, or a null text when the field is outside the table.
    return entry ? QString::fromUtf16(entry->name) : QString();
}

} // namespace

// The three typed queries: the same operations over their own field tables.
#define VANTREL_DRIVE_TYPED_QUERY(Class, table)                                                  \
    QString Class::fieldToString(Field field)                                                    \
    {                                                                                            \
        return formName(table, field);                                                           \
    }                                                                                            \
    QString Class::valueToString(Field field, const QVariant &value)                             \
    {                                                                                            \
        return formValue(table, field, value, &quotedText, &quotedDate, &boolean, &plainNumber); \
    }                                                                                            \
    void Class::addQuery(Field field, CompareOperator op, const QVariant &value)                 \
    {                                                                                            \
        const QString name = fieldToString(field);                                               \
        const QString text = valueToString(field, value);                                        \
        if (name.isNull() || text.isNull()) {                                                    \
            setInvalid();                                                                        \
        }                                                                                        \
        SearchQuery::addQuery(name, op, text);                                                   \
    }

// In each expansion, addQuery() still appends the leaf after setInvalid(). For example,
// DrivesSearchQuery with MemberCount and the value QVariant("5") gets a null text from
// plainNumber(), so the query becomes invalid.
VANTREL_DRIVE_TYPED_QUERY(FileSearchQuery, FileFields)
VANTREL_DRIVE_TYPED_QUERY(DrivesSearchQuery, DrivesFields)
VANTREL_DRIVE_TYPED_QUERY(TeamdriveSearchQuery, TeamdriveFields)
#undef VANTREL_DRIVE_TYPED_QUERY
