// Small JSON helpers of the People tests.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtGlobal>

namespace PeopleTest {

/// The object written in @p text; a typo in a test's JSON stops the test program.
inline QJsonObject obj(const char *text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qFatal("bad JSON in test: %s (%s)", text, qPrintable(error.errorString()));
    }
    return document.object();
}

/// Compact text of @p object, for readable comparisons (members are sorted by key).
inline QByteArray text(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace PeopleTest
