#pragma once

#include <QString>

// The one file type of the files the system creates. Linux has no type and
// creator codes; the set is kept so that the names stay where a platform
// with such codes would look for them.
struct FileType
{
    QString name;
    QString macType;
    QString macCreator;
};

inline const FileType kTextFileType{QStringLiteral("text"), QStringLiteral("TEXT"), QStringLiteral("R*ch")};
