/*
 * Implements Address's emptiness test, reset and postal-label text. formatted() adds the label's
 * lines in a fixed order, drops any line that is blank after trimming, and joins the rest with
 * '\n'.
 */
#include <vantrel/cardel/address.h>

#include <QStringList>

using namespace Cardel;

bool Address::isEmpty() const
{
    return m_street.isEmpty() && m_locality.isEmpty() && m_region.isEmpty() && m_postalCode.isEmpty()
        && m_country.isEmpty() && m_extended.isEmpty() && m_postOfficeBox.isEmpty();
}

void Address::clear()
{
    *this = Address();
}

QString Address::formatted(AddressFormatStyle style, const QString &realName, const QString &orgaName) const
{
    Q_UNUSED(style) // the postal label is the one layout
    QStringList lines;
    const auto add = [&lines](const QString &line) {
        if (!line.trimmed().isEmpty()) {
            lines.append(line);
        }
    };
    add(realName);
    add(orgaName);
    add(m_extended);
    add(m_street);
    add(m_postOfficeBox);
    // The postal code and the locality share one line. The space goes in only when both are set,
    // so a postal code of "12345" alone gives "12345", not "12345 ".
    if (m_postalCode.isEmpty() || m_locality.isEmpty()) {
        add(m_postalCode + m_locality);
    } else {
        add(m_postalCode + QLatin1Char(' ') + m_locality);
    }
    add(m_region);
    add(m_country);
    return lines.join(QLatin1Char('\n'));
}
