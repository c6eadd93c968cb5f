// A contact of the signed-in user.
#pragma once

#include <vantrel/core/object.h>
#include <vantrel/people/address.h>
#include <vantrel/people/agerangetype.h>
#include <vantrel/people/biography.h>
#include <vantrel/people/birthday.h>
#include <vantrel/people/braggingrights.h>
#include <vantrel/people/calendarurl.h>
#include <vantrel/people/clientdata.h>
#include <vantrel/people/coverphoto.h>
#include <vantrel/people/emailaddress.h>
#include <vantrel/people/event.h>
#include <vantrel/people/externalid.h>
#include <vantrel/people/fileas.h>
#include <vantrel/people/gender.h>
#include <vantrel/people/imclient.h>
#include <vantrel/people/interest.h>
#include <vantrel/people/location.h>
#include <vantrel/people/membership.h>
#include <vantrel/people/misckeyword.h>
#include <vantrel/people/name.h>
#include <vantrel/people/nickname.h>
#include <vantrel/people/occupation.h>
#include <vantrel/people/organization.h>
#include <vantrel/people/personlocale.h>
#include <vantrel/people/personmetadata.h>
#include <vantrel/people/phonenumber.h>
#include <vantrel/people/photo.h>
#include <vantrel/people/relation.h>
#include <vantrel/people/relationshipinterest.h>
#include <vantrel/people/relationshipstatus.h>
#include <vantrel/people/residence.h>
#include <vantrel/people/sipaddress.h>
#include <vantrel/people/skill.h>
#include <vantrel/people/tagline.h>
#include <vantrel/people/url.h>
#include <vantrel/people/userdefined.h>
#include <vantrel/people/valueclass.h>

#include <vantrel/cardel/addressee.h>

#include <QSharedPointer>

#include <memory>

/// Declares the five operations of one list of a person: the getter (a copy of the list), the
/// setter (replaces the list), add (appends), remove (removes the first element equal to the
/// argument, if any) and clear.
// clang-format off
#define VANTREL_PEOPLE_LIST_ACCESSORS(Type, getter, setter, adder, remover, clearer)               \
    QList<Type> getter() const;                                                                    \
    void setter(const QList<Type> &values);                                                        \
    void adder(const Type &value);                                                                 \
    void remover(const Type &value);                                                               \
    void clearer();
// clang-format on

namespace Vantrel2::People {

/// One contact of the signed-in user as the People API describes it: its resource name, entity tag
/// and metadata, and one list per kind of entry (names, e-mail addresses, phone numbers ...).
/// Persons are not copied: they travel as QSharedPointer<Person>, and job results hold them as
/// Vantrel2::Object pointers. The person keeps its own entity tag; the base's one is unused.
class VANTRELPEOPLE_EXPORT Person : public Vantrel2::Object
{
public:
    Person();
    ~Person() override;
    Q_DISABLE_COPY_MOVE(Person)

    /// A new person read from one JSON person object; an object without members gives an empty
    /// person. Bragging rights, residences, taglines, relationship interests and statuses are
    /// never read.
    static QSharedPointer<Person> fromJSON(const QJsonObject &object);
    /// The person as a JSON object: always "resourceName", "etag" and "metadata", and each list
    /// the service accepts when it is not empty. Age ranges, photos and cover photos are never
    /// written.
    QJsonValue toJSON() const;
    /// Equal when the bases, then every field in declaration order, compare equal. A difference in
    /// the resource name, entity tag or metadata is written as a debug line.
    bool operator==(const Person &other) const;

    /// A new person filled from the contacts-model contact @p addressee.
    static QSharedPointer<Person> fromCardelAddressee(const Cardel::Addressee &addressee);
    /// The person as a contacts-model contact. Only the contact's own entries pass (whose source
    /// is the contact, or none: made here), as an update sends only those; of a person whose
    /// sources include no contact (a profile, say) every entry passes. Photos pass whatever their
    /// source.
    Cardel::Addressee toCardelAddressee() const;
    /// Writes the contacts-model contact @p addressee into the person, keeping what the contact
    /// cannot hold. The contact stands for the entries that toCardelAddressee() gives it: the
    /// entries of other sources stay as they are. A value of the contact that is what an entry gave
    /// it leaves that entry exactly as it was, wherever the contact moved it, and one whose kind
    /// alone changed keeps its entry, moved or not, where no other entry or value has its text; a
    /// changed value changes only the members the contact holds (a changed address part also drops
    /// the address's formatted text, a changed country its country code, a changed birthday date
    /// its text); a value the contact no longer holds removes its entry, and a new one adds an
    /// entry. The values that keep their order and the edits between them pair with the entries in
    /// order: of two entries that the contact shows alike, an edit of one reaches that one, and the
    /// other keeps what the contact does not show. In a list of thousands of values of which many
    /// changed, the changed ones pair in a simpler way that bounds the time and memory the
    /// conversion takes. The entries that the contact does not reach (those of other sources, the
    /// blogs beside the other web addresses) keep their places among those that stay. A name is
    /// compared part by part with the contact: an unstructured name that the contact still holds as
    /// its formatted name or its name stays. Of the names, nicknames, birthdays, organizations,
    /// occupations and photos only the first entry reaches the contact: the others stay. A blog
    /// feed the contact no longer has removes the blog it came from; older blogs, which would take
    /// its place, become web addresses of the kind "other". The resource name, entity tag, metadata
    /// and every other list are kept. A contact with a formatted name but no other name part has a
    /// name, holding that text as its unstructured name.
    void setFromCardelAddressee(const Cardel::Addressee &addressee);

    /// The service's identifier of the person, such as "people/c1234".
    QString resourceName() const;
    void setResourceName(const QString &resourceName);
    /// The person's entity tag, sent back on updates.
    QString etag() const;
    void setEtag(const QString &etag);
    /// Always 0: nothing sets it.
    int ageRange() const;
    PersonMetadata metadata() const;

    VANTREL_PEOPLE_LIST_ACCESSORS(Nickname, nicknames, setNicknames, addNickname, removeNickname, clearNicknames)
    VANTREL_PEOPLE_LIST_ACCESSORS(EmailAddress, emailAddresses, setEmailAddresses, addEmailAddress,
                                  removeEmailAddress, clearEmailAddresses)
    VANTREL_PEOPLE_LIST_ACCESSORS(ClientData, clientData, setClientData, addClientData, removeClientData, clearClientData)
    /// Kept locally only: never read from or written to JSON.
    VANTREL_PEOPLE_LIST_ACCESSORS(BraggingRights, braggingRights, setBraggingRights, addBraggingRights,
                                  removeBraggingRights, clearBraggingRights)
    /// Always empty: nothing fills it.
    QList<RelationshipStatus> relationshipStatuses() const;
    VANTREL_PEOPLE_LIST_ACCESSORS(Birthday, birthdays, setBirthdays, addBirthday, removeBirthday, clearBirthdays)
    VANTREL_PEOPLE_LIST_ACCESSORS(Relation, relations, setRelations, addRelation, removeRelation, clearRelations)
    VANTREL_PEOPLE_LIST_ACCESSORS(PersonLocale, locales, setLocales, addPersonLocale, removePersonLocale, clearLocales)
    VANTREL_PEOPLE_LIST_ACCESSORS(Location, locations, setLocations, addLocation, removeLocation, clearLocations)
    VANTREL_PEOPLE_LIST_ACCESSORS(ExternalId, externalIds, setExternalIds, addExternalId, removeExternalId, clearExternalIds)
    /// Read from replies, never written.
    QList<AgeRangeType> ageRanges() const;
    /// Always empty: nothing fills it.
    QList<Tagline> taglines() const;
    VANTREL_PEOPLE_LIST_ACCESSORS(UserDefined, userDefined, setUserDefined, addUserDefined, removeUserDefined, clearUserDefined)
    VANTREL_PEOPLE_LIST_ACCESSORS(Biography, biographies, setBiographies, addBiography, removeBiography, clearBiographies)
    VANTREL_PEOPLE_LIST_ACCESSORS(SipAddress, sipAddresses, setSipAddresses, addSipAddress, removeSipAddress, clearSipAddresses)
    VANTREL_PEOPLE_LIST_ACCESSORS(Membership, memberships, setMemberships, addMembership, removeMembership, clearMemberships)
    VANTREL_PEOPLE_LIST_ACCESSORS(Skill, skills, setSkills, addSkill, removeSkill, clearSkills)
    /// Kept locally only: never read from or written to JSON.
    VANTREL_PEOPLE_LIST_ACCESSORS(Residence, residences, setResidences, addResidence, removeResidence, clearResidences)
    VANTREL_PEOPLE_LIST_ACCESSORS(Name, names, setNames, addName, removeName, clearNames)
    VANTREL_PEOPLE_LIST_ACCESSORS(CalendarUrl, calendarUrls, setCalendarUrls, addCalendarUrl, removeCalendarUrl, clearCalendarUrls)
    /// Read from replies, never written.
    QList<CoverPhoto> coverPhotos() const;
    VANTREL_PEOPLE_LIST_ACCESSORS(Address, addresses, setAddresses, addAddress, removeAddress, clearAddresses)
    VANTREL_PEOPLE_LIST_ACCESSORS(PhoneNumber, phoneNumbers, setPhoneNumbers, addPhoneNumber, removePhoneNumber, clearPhoneNumbers)
    VANTREL_PEOPLE_LIST_ACCESSORS(ImClient, imClients, setImClients, addImClient, removeImClient, clearImClients)
    VANTREL_PEOPLE_LIST_ACCESSORS(Event, events, setEvents, addEvent, removeEvent, clearEvents)
    /// Read from replies, never written: a photo changes through the photo jobs.
    QList<Photo> photos() const;
    VANTREL_PEOPLE_LIST_ACCESSORS(Occupation, occupations, setOccupations, addOccupation, removeOccupation, clearOccupations)
    VANTREL_PEOPLE_LIST_ACCESSORS(MiscKeyword, miscKeywords, setMiscKeywords, addMiscKeyword, removeMiscKeyword, clearMiscKeywords)
    /// Always empty: nothing fills it.
    QList<RelationshipInterest> relationshipInterests() const;
    VANTREL_PEOPLE_LIST_ACCESSORS(Interest, interests, setInterests, addInterest, removeInterest, clearInterests)
    VANTREL_PEOPLE_LIST_ACCESSORS(Organization, organizations, setOrganizations, addOrganization, removeOrganization,
                                  clearOrganizations)
    VANTREL_PEOPLE_LIST_ACCESSORS(Url, urls, setUrls, addUrl, removeUrl, clearUrls)
    VANTREL_PEOPLE_LIST_ACCESSORS(Gender, genders, setGenders, addGender, removeGender, clearGenders)
    VANTREL_PEOPLE_LIST_ACCESSORS(FileAs, fileAses, setFileAses, addFileAs, removeFileAs, clearFileAses)

private:
    // Photos change on the service through the photo jobs only; the contacts-model conversion is
    // the one local writer.
    void setPhotos(const QList<Photo> &photos);

    friend struct RecordAccess;
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace Vantrel2::People

#undef VANTREL_PEOPLE_LIST_ACCESSORS
