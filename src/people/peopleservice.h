// Addresses, field masks and list-page parsing of the People REST API.
#pragma once

#include <vantrel/core/feeddata.h>
#include <vantrel/core/object.h>
#include <vantrel/vantrelpeople_export.h>

#include <QByteArray>
#include <QString>
#include <QUrl>

/// Free functions through which the People jobs address the People REST API (version 1): one
/// builder per request URL, the field masks, and the parsers of one page of the connection and
/// contact-group lists. Nothing here sends a request or keeps state between calls.
///
/// The builders take resource names ("people/c123", "contactGroups/family") and write the part
/// after the collection as one percent-encoded path segment, so that a ":" in it cannot name a
/// method. A name that is not one of the builder's collection, or whose identifier is empty, "."
/// or "..", or holds "/" or "..", gives an empty URL, which the jobs refuse before sending. Sync
/// and page tokens are sent percent-encoded, so that "+", "&" and "%" in a token reach the service
/// unchanged.
namespace Vantrel2::People::PeopleService {

/// The person fields that every read asks for: every list a person reads but "fileAses", plus
/// "metadata".
VANTRELPEOPLE_EXPORT QString allPersonFields();
/// The person fields an update writes: the read mask less "ageRanges", "coverPhotos", "metadata",
/// "photos" and "skills".
VANTRELPEOPLE_EXPORT QString allUpdatablePersonFields();
/// The group fields a group creation reads back: "clientData,groupType,metadata,name".
VANTRELPEOPLE_EXPORT QString allContactGroupRecentlyCreatedAvailableFields();

/// GET: the signed-in user's connections, asking for a sync token; sends @p syncToken when it is
/// not empty.
VANTRELPEOPLE_EXPORT QUrl fetchAllContactsUrl(const QString &syncToken);
/// GET: one person.
VANTRELPEOPLE_EXPORT QUrl fetchContactUrl(const QString &resourceName);
/// POST: a new contact.
VANTRELPEOPLE_EXPORT QUrl createContactUrl();
/// PATCH: the fields of @p resourceName named by @p personFields.
VANTRELPEOPLE_EXPORT QUrl updateContactUrl(const QString &resourceName, const QString &personFields);
/// DELETE: a contact.
VANTRELPEOPLE_EXPORT QUrl deleteContactUrl(const QString &resourceName);
/// PATCH: a contact's photo.
VANTRELPEOPLE_EXPORT QUrl updateContactPhotoUrl(const QString &resourceName);
/// DELETE: a contact's photo; the reply describes the person with @p personFields.
VANTRELPEOPLE_EXPORT QUrl deleteContactPhotoUrl(const QString &resourceName, const QString &personFields);

/// GET: every contact group.
VANTRELPEOPLE_EXPORT QUrl fetchAllContactGroupsUrl();
/// GET: one contact group.
VANTRELPEOPLE_EXPORT QUrl fetchContactGroupUrl(const QString &resourceName);
/// POST: a new contact group.
VANTRELPEOPLE_EXPORT QUrl createContactGroupUrl();
/// PUT: a contact group.
VANTRELPEOPLE_EXPORT QUrl updateContactGroupUrl(const QString &resourceName);
/// DELETE: a contact group, and its members too when @p deleteContacts is set.
VANTRELPEOPLE_EXPORT QUrl deleteContactGroupUrl(const QString &resourceName, bool deleteContacts);

/// The persons of one connection-list page (each a Person). Fills @p feedData with the total
/// count, the next page's URL (built with @p syncToken, the token the listing was requested with)
/// and the new sync token. A body that is not a JSON object gives no persons and leaves
/// @p feedData as it was.
VANTRELPEOPLE_EXPORT ObjectsList parseConnectionsJSONFeed(FeedData &feedData, const QByteArray &jsonFeed,
                                                          const QString &syncToken);
/// The groups of one contact-group list page (each a ContactGroup); fills @p feedData with the
/// total count and the next page's URL. A body that is not a JSON object gives no groups.
VANTRELPEOPLE_EXPORT ObjectsList parseContactGroupsJSONFeed(FeedData &feedData, const QByteArray &jsonFeed);

} // namespace Vantrel2::People::PeopleService
