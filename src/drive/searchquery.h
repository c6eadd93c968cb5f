// Query expressions for the "q" item of the Drive list requests.
#pragma once

#include <vantrel/vantreldrive_export.h>

#include <QSharedDataPointer>
#include <QString>
#include <QVariant>

namespace Vantrel2::Drive {

class SearchQueryData;

/// A query expression: a node joins its subqueries with "and" or "or"; a leaf compares a field
/// with a value. serialize() puts every leaf and every node in parentheses:
/// ((title contains 'budget') and (trashed = false)). Copies share the data until one changes.
///
/// The typed subclasses write each value in the form its field needs; quoted texts have "\" and
/// "'" escaped, so a value can never end its string early. A value its field cannot take (a text
/// for a count, an invalid date, no value at all), a comparison without a field or a value, an
/// operator outside its enumeration, and an empty group added as a subquery make the query
/// invalid: an invalid query serialises to a null text and the fetch jobs refuse it before
/// anything is sent.
class VANTRELDRIVE_EXPORT SearchQuery
{
public:
    // The enumerations are of type int, so that any number converts to them; one outside their
    // values makes the query invalid.
    enum CompareOperator : int {
        Contains = 0,
        Equal = 1,
        NotEqual = 2,
        Less = 3,
        LessOrEqual = 4,
        Greater = 5,
        GreaterOrEqual = 6,
        /// Written value first: 'abc' in parents.
        In = 7,
        Has = 8,
    };

    enum LogicOperator : int {
        And = 0,
        Or = 1,
    };

    explicit SearchQuery(LogicOperator op = And);
    SearchQuery(const SearchQuery &other);
    SearchQuery &operator=(const SearchQuery &other);
    ~SearchQuery();

    /// Appends a leaf that compares @p field with @p value, both written as given: the caller
    /// quotes and escapes the value. An empty field or a null value makes the query invalid.
    /// Prefer the typed addQuery() of the subclasses.
    void addQuery(const QString &field, CompareOperator op, const QString &value);
    /// Appends a copy of @p query (a node or a leaf) as one subquery; its invalidity carries over,
    /// and an empty @p query makes this one invalid.
    void addQuery(const SearchQuery &query);

    /// True for a query without value and without subqueries (a new one).
    bool isEmpty() const;
    /// False once a value was refused.
    bool isValid() const;
    /// The expression text; a null text for an empty or an invalid query.
    QString serialize() const;

protected:
    /// Marks the query invalid.
    void setInvalid();
    /// Quoted text: "\" and "'" escaped, between apostrophes; a null text for a value that is
    /// not a text.
    static QString quotedText(const QVariant &value);
    /// The date-time in UTC as 'yyyy-MM-ddThh:mm:ss'; a null text for an invalid one.
    static QString quotedDate(const QVariant &value);
    /// "true" or "false"; a null text for a value that is not a flag.
    static QString boolean(const QVariant &value);
    /// A number as its text; a null text for anything that is not a number.
    static QString plainNumber(const QVariant &value);

private:
    QSharedDataPointer<SearchQueryData> d;
};

/// Queries over files (FileFetchJob).
class VANTRELDRIVE_EXPORT FileSearchQuery : public SearchQuery
{
public:
    enum Field : int {
        Title = 0,              ///< quoted text
        FullText = 1,           ///< quoted text
        MimeType = 2,           ///< quoted text
        ModifiedDate = 3,       ///< date
        LastViewedByMeDate = 4, ///< date
        Trashed = 5,            ///< boolean
        Starred = 6,            ///< boolean
        Parents = 7,            ///< quoted text (a folder identifier)
        Owners = 8,             ///< quoted text
        Writers = 9,            ///< quoted text
        Readers = 10,           ///< quoted text
        SharedWithMe = 11,      ///< boolean
    };

    using SearchQuery::SearchQuery;
    using SearchQuery::addQuery;

    /// Appends a leaf for @p field with @p value written in the field's form.
    void addQuery(Field field, CompareOperator op, const QVariant &value);
    /// The field's name; null outside the enumeration.
    QString fieldToString(Field field);
    /// The value in the field's form; null outside the enumeration.
    QString valueToString(Field field, const QVariant &value);
};

/// Queries over shared drives.
class VANTRELDRIVE_EXPORT DrivesSearchQuery : public SearchQuery
{
public:
    enum Field : int {
        Name = 0,           ///< quoted text
        Hidden = 1,         ///< boolean
        CreatedDate = 2,    ///< date
        MemberCount = 3,    ///< number; a text makes the query invalid
        OrganizerCount = 4, ///< number; a text makes the query invalid
    };

    using SearchQuery::SearchQuery;
    using SearchQuery::addQuery;

    void addQuery(Field field, CompareOperator op, const QVariant &value);
    QString fieldToString(Field field);
    QString valueToString(Field field, const QVariant &value);
};

/// Queries over team drives.
class VANTRELDRIVE_EXPORT TeamdriveSearchQuery : public SearchQuery
{
public:
    enum Field : int {
        Name = 0,           ///< quoted text
        CreatedTime = 1,    ///< date
        MemberCount = 2,    ///< number; a text makes the query invalid
        OrganizerCount = 3, ///< number; a text makes the query invalid
    };

    using SearchQuery::SearchQuery;
    using SearchQuery::addQuery;

    void addQuery(Field field, CompareOperator op, const QVariant &value);
    QString fieldToString(Field field);
    QString valueToString(Field field, const QVariant &value);
};

} // namespace Vantrel2::Drive
