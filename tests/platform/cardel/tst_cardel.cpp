/*
 * Unit tests for the contact value types: postal formatting of an address, a geographic position,
 * contact copies and equality, and the web and calendar address lists a contact carries. Each slot
 * builds values through setters and checks them with QCOMPARE. Together the cases pin down that
 * copies do not share state with their source, that lists keep duplicates and default-constructed
 * entries in insertion order, and that a default type field converts to 0.
 */
#include <vantrel/cardel/addressee.h>
#include <vantrel/cardel/geo.h>

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class CardelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formattedAddress()
    {
        Cardel::Address address;
        // An address with no fields set formats to an empty string, with no stray line breaks.
        QCOMPARE(address.formatted(Cardel::AddressFormatStyle::Postal), QString());
        address.setStreet(u"1 Main St"_s);
        address.setLocality(u"Springfield"_s);
        address.setPostalCode(u"12345"_s);
        address.setCountry(u"USA"_s);
        // With empty name and organization the text starts at the street, and the postal code goes
        // before the locality on one line: "12345 Springfield".
        QCOMPARE(address.formatted(Cardel::AddressFormatStyle::Postal, QString(), QString()),
                 u"1 Main St\n12345 Springfield\nUSA"_s);
        // A name and an organization, when given, become the first two lines, in that order, above
        // the street.
        QCOMPARE(address.formatted(Cardel::AddressFormatStyle::Postal, u"Ann Smith"_s, u"Example"_s),
                 u"Ann Smith\nExample\n1 Main St\n12345 Springfield\nUSA"_s);
        address.setPostalCode(QString());
        // Without a postal code the locality line holds only the locality, with no leading space.
        QCOMPARE(address.formatted(Cardel::AddressFormatStyle::Postal), u"1 Main St\nSpringfield\nUSA"_s);
        address.setType(Cardel::Address::Work);
        // The type is set to Work just before clear(), so the check below shows that clear()
        // resets the type as well as the text fields.
        address.clear();
        QVERIFY(address.isEmpty());
        QCOMPARE(int(address.type()), 0);
    }

    void position()
    {
        // Float literals are used throughout so that the comparisons below are exact float
        // equality.
        Cardel::Geo position(-33.8688f, 151.2093f);
        QCOMPARE(position.latitude(), -33.8688f);
        QCOMPARE(position.longitude(), 151.2093f);
        // The copy is changed and the original checked again, showing that the two share no state.
        Cardel::Geo copy = position;
        copy.setLatitude(91.0f);
        copy.setLongitude(181.0f);
        // Out-of-range values are kept: they mark an unset position.
        QCOMPARE(copy.latitude(), 91.0f);
        QCOMPARE(copy.longitude(), 181.0f);
        QCOMPARE(position.latitude(), -33.8688f);
        // Written as !(==) because the test relies only on operator== being defined for Geo.
        QVERIFY(!(copy == position));
        copy = position;
        QVERIFY(copy == position);
    }

    void contact()
    {
        Cardel::Addressee contact;
        QVERIFY(!contact.birthday().isValid());
        QVERIFY(contact.photo().isEmpty());
        // 29 February 1980 is a leap day, so a valid but rare date has to pass through unchanged.
        contact.setBirthday(QDate(1980, 2, 29));
        QCOMPARE(contact.birthday().date(), QDate(1980, 2, 29));
        // Setting a null QDate clears the birthday rather than storing an invalid date.
        contact.setBirthday(QDate());
        QVERIFY(!contact.birthday().isValid());

        Cardel::Addressee copy = contact;
        copy.setGivenName(u"Ann"_s);
        // The copy gets a name and a calendar URL; the checks below show the original keeps
        // neither.
        copy.insertCalendarUrl(Cardel::CalendarUrl(Cardel::CalendarUrl::FreeBusy));
        QVERIFY(contact.givenName().isEmpty());
        QVERIFY(contact.calendarUrlList().isEmpty());
        // Inequality here comes from both the given name and the calendar URL list differing.
        QVERIFY(copy != contact);
        contact.setGivenName(u"Ann"_s);
        contact.insertCalendarUrl(Cardel::CalendarUrl(Cardel::CalendarUrl::FreeBusy));
        // Once the same two changes are made to the original, the two compare equal again, so
        // equality covers both fields.
        QVERIFY(copy == contact);
    }

    void webAndCalendarAddresses()
    {
        Cardel::Addressee contact;
        Cardel::ResourceLocatorUrl home;
        // The space in the path is expected back from toString() as written, not percent-encoded.
        home.setUrl(QUrl(u"https://example.org/a b"_s));
        // The type of a new ResourceLocatorUrl converts to 0 until setType is called.
        QCOMPARE(int(home.type()), 0);
        QCOMPARE(home.toString(), u"https://example.org/a b"_s);
        home.setType(Cardel::ResourceLocatorUrl::Home);
        contact.insertExtraUrl(home);
        contact.insertExtraUrl(Cardel::ResourceLocatorUrl());
        // The same URL is inserted twice around an empty one; the list keeps all three, in
        // insertion order.
        contact.insertExtraUrl(home);
        QCOMPARE(contact.extraUrlList(), (QList<Cardel::ResourceLocatorUrl>{home, Cardel::ResourceLocatorUrl(), home}));
        // Setting an empty list removes every extra URL.
        contact.setExtraUrlList({});
        QVERIFY(contact.extraUrlList().isEmpty());

        Cardel::CalendarUrl calendar;
        QCOMPARE(calendar.type(), Cardel::CalendarUrl::Unknown);
        calendar.setUrl(QUrl(u"https://cal.example.org/"_s));
        calendar.setType(Cardel::CalendarUrl::CALADRUri);
        contact.insertCalendarUrl(calendar);
        // Inserting the same calendar URL twice keeps both copies.
        contact.insertCalendarUrl(calendar);
        QCOMPARE(contact.calendarUrlList(), (QList<Cardel::CalendarUrl>{calendar, calendar}));

        // The default type of a new Email or PhoneNumber also converts to 0.
        QCOMPARE(int(Cardel::Email().type()), 0);
        QCOMPARE(int(Cardel::PhoneNumber().type()), 0);
    }
};

QTEST_GUILESS_MAIN(CardelTest)
#include "tst_cardel.moc"
