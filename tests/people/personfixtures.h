// Persons as the service returns them, shared by the People tests.
#pragma once

namespace PeopleTest {

/// A contact as the service returns it, with every list that a person reads filled, dates without
/// a year and a birthday text included. The addresses write "/" as "\/": moc would take two
/// slashes in a raw string for a comment.
inline const char *const fullPerson = R"({
    "resourceName": "people/c42", "etag": "%EgcBAgkLLjc9GgQBAgUHIgw=",
    "metadata": {"sources": [{"type": "CONTACT", "id": "42", "etag": "#abc", "updateTime": "2024-01-02T03:04:05.678Z"}],
                 "previousResourceNames": ["people/c41"], "deleted": false},
    "addresses": [{"streetAddress": "1 Main St", "city": "Springfield", "type": "home", "formattedType": "Home",
                   "metadata": {"primary": true, "source": {"type": "CONTACT", "id": "42"}}}],
    "ageRanges": [{"ageRange": "TWENTY_ONE_OR_OLDER"}],
    "biographies": [{"value": "Likes tea", "contentType": "TEXT_PLAIN"}],
    "birthdays": [{"date": {"month": 12, "day": 24}, "text": "Christmas Eve"}, {"date": {"year": 1980, "month": 1, "day": 2}}],
    "calendarUrls": [{"url": "https:\/\/cal.example.org/ann", "type": "freeBusy"}],
    "clientData": [{"key": "app", "value": "1"}],
    "coverPhotos": [{"url": "https:\/\/img.example.org/cover.jpg", "default": true}],
    "emailAddresses": [{"value": "ann@example.org", "type": "home", "displayName": "Ann"},
                       {"value": "ann@work.example.org", "type": "work"}],
    "events": [{"date": {"month": 6, "day": 12}, "type": "anniversary"}],
    "externalIds": [{"value": "C-7", "type": "customer"}],
    "fileAses": [{"value": "Smith, Ann"}],
    "genders": [{"value": "female", "formattedValue": "Female"}],
    "imClients": [{"protocol": "xmpp", "username": "ann", "type": "home"}],
    "interests": [{"value": "Chess"}],
    "locales": [{"value": "en-GB"}],
    "locations": [{"buildingId": "HQ", "current": true, "type": "desk"}],
    "memberships": [{"contactGroupMembership": {"contactGroupResourceName": "contactGroups/myContacts", "contactGroupId": "myContacts"}},
                    {"domainMembership": {"inViewerDomain": true}}],
    "miscKeywords": [{"value": "vip", "type": "OUTLOOK_KEYWORD"}],
    "names": [{"givenName": "Ann", "familyName": "Smith", "displayName": "Ann Smith"}],
    "nicknames": [{"value": "Annie", "type": "SHORT_NAME"}],
    "occupations": [{"value": "Pilot"}],
    "organizations": [{"name": "Example", "title": "Captain", "current": true, "startDate": {"year": 2015, "month": 4}}],
    "phoneNumbers": [{"value": "+1 555 123", "type": "mobile", "canonicalForm": "+1555123"}],
    "photos": [{"url": "https:\/\/img.example.org/ann.jpg"}],
    "relations": [{"person": "Bob", "type": "spouse"}],
    "sipAddresses": [{"value": "sip:ann@example.org", "type": "work"}],
    "skills": [{"value": "Welding"}],
    "urls": [{"value": "https:\/\/ann.example.org/", "type": "blog"}],
    "userDefined": [{"key": "shoe size", "value": "9"}],
    "braggingRights": [{"value": "won"}], "residences": [{"value": "Paris"}], "taglines": [{"value": "Hi"}],
    "relationshipInterests": [{"value": "friend"}], "relationshipStatuses": [{"value": "single"}]
})";

} // namespace PeopleTest
