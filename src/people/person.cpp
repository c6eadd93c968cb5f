#include <vantrel/people/person.h>

#include <vantrel/core/debug.h>
#include "valueclass_p.h"

using namespace Vantrel2;
using namespace Vantrel2::People;
using namespace Vantrel2::People::Fields;

class Person::Private
{
public:
    QList<Nickname> nicknames;
    QList<EmailAddress> emailAddresses;
    QList<People::ClientData> clientData;
    QList<BraggingRights> braggingRights;
    QList<RelationshipStatus> relationshipStatuses;
    QList<Birthday> birthdays;
    QList<Relation> relations;
    QList<PersonLocale> locales;
    QList<Location> locations;
    QList<ExternalId> externalIds;
    QList<AgeRangeType> ageRanges;
    QList<Tagline> taglines;
    QList<UserDefined> userDefined;
    QList<Biography> biographies;
    QList<SipAddress> sipAddresses;
    QList<Membership> memberships;
    QList<Skill> skills;
    QList<Residence> residences;
    QList<Name> names;
    QList<CalendarUrl> calendarUrls;
    QList<CoverPhoto> coverPhotos;
    QList<Address> addresses;
    QString etag;
    QList<PhoneNumber> phoneNumbers;
    QList<ImClient> imClients;
    QList<Event> events;
    QList<Photo> photos;
    QList<Occupation> occupations;
    QList<MiscKeyword> miscKeywords;
    QList<RelationshipInterest> relationshipInterests;
    QString resourceName;
    QList<Interest> interests;
    QList<Organization> organizations;
    QList<Url> urls;
    QList<Gender> genders;
    QList<FileAs> fileAses;
    int ageRange = 0;
    PersonMetadata metadata;

    static constexpr auto fields()
    {
        using P = Private;
        return std::tuple{
            field("nicknames", &P::nicknames),
            field("emailAddresses", &P::emailAddresses),
            field("clientData", &P::clientData),
            local(&P::braggingRights),
            local(&P::relationshipStatuses),
            field("birthdays", &P::birthdays),
            field("relations", &P::relations),
            field("locales", &P::locales),
            field("locations", &P::locations),
            field("externalIds", &P::externalIds),
            readOnly("ageRanges", &P::ageRanges),
            local(&P::taglines),
            field("userDefined", &P::userDefined),
            field("biographies", &P::biographies),
            field("sipAddresses", &P::sipAddresses),
            field("memberships", &P::memberships),
            field("skills", &P::skills),
            local(&P::residences),
            field("names", &P::names),
            field("calendarUrls", &P::calendarUrls),
            readOnly("coverPhotos", &P::coverPhotos),
            field("addresses", &P::addresses),
            field<TextAlways>("etag", &P::etag),
            field("phoneNumbers", &P::phoneNumbers),
            field("imClients", &P::imClients),
            field("events", &P::events),
            readOnly("photos", &P::photos),
            field("occupations", &P::occupations),
            field("miscKeywords", &P::miscKeywords),
            local(&P::relationshipInterests),
            field<TextAlways>("resourceName", &P::resourceName),
            field("interests", &P::interests),
            field("organizations", &P::organizations),
            field("urls", &P::urls),
            field("genders", &P::genders),
            field("fileAses", &P::fileAses),
            local(&P::ageRange),
            field("metadata", &P::metadata),
        };
    }
};

Person::Person()
    : d(new Private)
{
}

Person::~Person() = default;

QSharedPointer<Person> Person::fromJSON(const QJsonObject &object)
{
    auto person = QSharedPointer<Person>::create();
    readRecord(*person->d, object);
    return person;
}

QSharedPointer<Person> People::readPerson(const SimdObject &object)
{
    auto person = QSharedPointer<Person>::create();
    readRecord(RecordAccess::record(*person), object);
    return person;
}

QJsonValue Person::toJSON() const
{
    return writeRecord(*d);
}

bool Person::operator==(const Person &other) const
{
    if (!Object::operator==(other)) {
        return false;
    }
    if (d->resourceName != other.d->resourceName) {
        qCDebug(logCategory) << "Resource name does not match" << d->resourceName << other.d->resourceName;
        return false;
    }
    if (d->etag != other.d->etag) {
        qCDebug(logCategory) << "Etag does not match" << d->etag << other.d->etag;
        return false;
    }
    if (d->metadata != other.d->metadata) {
        qCDebug(logCategory) << "Metadata does not match" << d->metadata.deleted() << other.d->metadata.deleted()
                             << d->metadata.linkedPeopleResourceNames() << other.d->metadata.linkedPeopleResourceNames()
                             << d->metadata.previousResourceNames() << other.d->metadata.previousResourceNames();
        return false;
    }
    return equalRecords(*d, *other.d);
}

QString Person::resourceName() const
{
    return d->resourceName;
}

void Person::setResourceName(const QString &resourceName)
{
    d->resourceName = resourceName;
}

QString Person::etag() const
{
    return d->etag;
}

void Person::setEtag(const QString &etag)
{
    d->etag = etag;
}

VANTREL_PEOPLE_GETTER(Person, int, ageRange)
VANTREL_PEOPLE_GETTER(Person, PersonMetadata, metadata)
VANTREL_PEOPLE_GETTER(Person, QList<RelationshipStatus>, relationshipStatuses)
VANTREL_PEOPLE_GETTER(Person, QList<AgeRangeType>, ageRanges)
VANTREL_PEOPLE_GETTER(Person, QList<Tagline>, taglines)
VANTREL_PEOPLE_GETTER(Person, QList<CoverPhoto>, coverPhotos)
VANTREL_PEOPLE_GETTER(Person, QList<Photo>, photos)
VANTREL_PEOPLE_GETTER(Person, QList<RelationshipInterest>, relationshipInterests)

VANTREL_PEOPLE_DEFINE_LIST(Person, Nickname, nicknames, setNicknames, addNickname, removeNickname, clearNicknames)
VANTREL_PEOPLE_DEFINE_LIST(Person, EmailAddress, emailAddresses, setEmailAddresses, addEmailAddress, removeEmailAddress,
                           clearEmailAddresses)
VANTREL_PEOPLE_DEFINE_LIST(Person, People::ClientData, clientData, setClientData, addClientData, removeClientData,
                           clearClientData)
VANTREL_PEOPLE_DEFINE_LIST(Person, BraggingRights, braggingRights, setBraggingRights, addBraggingRights,
                           removeBraggingRights, clearBraggingRights)
VANTREL_PEOPLE_DEFINE_LIST(Person, Birthday, birthdays, setBirthdays, addBirthday, removeBirthday, clearBirthdays)
VANTREL_PEOPLE_DEFINE_LIST(Person, Relation, relations, setRelations, addRelation, removeRelation, clearRelations)
VANTREL_PEOPLE_DEFINE_LIST(Person, PersonLocale, locales, setLocales, addPersonLocale, removePersonLocale, clearLocales)
VANTREL_PEOPLE_DEFINE_LIST(Person, Location, locations, setLocations, addLocation, removeLocation, clearLocations)
VANTREL_PEOPLE_DEFINE_LIST(Person, ExternalId, externalIds, setExternalIds, addExternalId, removeExternalId,
                           clearExternalIds)
VANTREL_PEOPLE_DEFINE_LIST(Person, UserDefined, userDefined, setUserDefined, addUserDefined, removeUserDefined,
                           clearUserDefined)
VANTREL_PEOPLE_DEFINE_LIST(Person, Biography, biographies, setBiographies, addBiography, removeBiography,
                           clearBiographies)
VANTREL_PEOPLE_DEFINE_LIST(Person, SipAddress, sipAddresses, setSipAddresses, addSipAddress, removeSipAddress,
                           clearSipAddresses)
VANTREL_PEOPLE_DEFINE_LIST(Person, Membership, memberships, setMemberships, addMembership, removeMembership,
                           clearMemberships)
VANTREL_PEOPLE_DEFINE_LIST(Person, Skill, skills, setSkills, addSkill, removeSkill, clearSkills)
VANTREL_PEOPLE_DEFINE_LIST(Person, Residence, residences, setResidences, addResidence, removeResidence, clearResidences)
VANTREL_PEOPLE_DEFINE_LIST(Person, Name, names, setNames, addName, removeName, clearNames)
VANTREL_PEOPLE_DEFINE_LIST(Person, CalendarUrl, calendarUrls, setCalendarUrls, addCalendarUrl, removeCalendarUrl,
                           clearCalendarUrls)
VANTREL_PEOPLE_DEFINE_LIST(Person, Address, addresses, setAddresses, addAddress, removeAddress, clearAddresses)
VANTREL_PEOPLE_DEFINE_LIST(Person, PhoneNumber, phoneNumbers, setPhoneNumbers, addPhoneNumber, removePhoneNumber,
                           clearPhoneNumbers)
VANTREL_PEOPLE_DEFINE_LIST(Person, ImClient, imClients, setImClients, addImClient, removeImClient, clearImClients)
VANTREL_PEOPLE_DEFINE_LIST(Person, Event, events, setEvents, addEvent, removeEvent, clearEvents)
VANTREL_PEOPLE_DEFINE_LIST(Person, Occupation, occupations, setOccupations, addOccupation, removeOccupation,
                           clearOccupations)
VANTREL_PEOPLE_DEFINE_LIST(Person, MiscKeyword, miscKeywords, setMiscKeywords, addMiscKeyword, removeMiscKeyword,
                           clearMiscKeywords)
VANTREL_PEOPLE_DEFINE_LIST(Person, Interest, interests, setInterests, addInterest, removeInterest, clearInterests)
VANTREL_PEOPLE_DEFINE_LIST(Person, Organization, organizations, setOrganizations, addOrganization, removeOrganization,
                           clearOrganizations)
VANTREL_PEOPLE_DEFINE_LIST(Person, Url, urls, setUrls, addUrl, removeUrl, clearUrls)
VANTREL_PEOPLE_DEFINE_LIST(Person, Gender, genders, setGenders, addGender, removeGender, clearGenders)
VANTREL_PEOPLE_DEFINE_LIST(Person, FileAs, fileAses, setFileAses, addFileAs, removeFileAs, clearFileAses)

void Person::setPhotos(const QList<Photo> &photos)
{
    d->photos = photos;
}
