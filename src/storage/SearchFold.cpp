#include "storage/SearchFold.h"

#include "platform/MacJapanese.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace SearchFold {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';
// The combining voiced and semi-voiced sound marks: half-width ﾞ and ﾟ
// normalise to them, and they merge into the kana before them.
constexpr char16_t kVoiced = u'\u3099';
constexpr char16_t kSemiVoiced = u'\u309A';
// Every kana that merges with one of those marks lies in the hiragana and
// katakana blocks.
constexpr char16_t kKanaFirst = u'\u3040';
constexpr char16_t kKanaLast = u'\u30FF';

enum class Kind : quint8 {
    Unfoldable, // left to the caller's decode and text()
    Lead,       // a single byte that is no code of its own: the code is two bytes
    Text,       // folds to its units, whatever stands beside it
    Mark,       // kVoiced or kSemiVoiced, which may merge into the kana before it
};

struct Entry
{
    // One unit, or where in the pool the units begin when there are several.
    char16_t value = 0;
    quint8 length = 0;
    Kind kind = Kind::Unfoldable;
    // The code's last normalised character can take a mark that follows:
    // a character that is not itself a mark, and that folding keeps.
    bool takesMark = false;
};

struct Table
{
    // Every code, with its text folded alone.
    QList<std::pair<QByteArray, QString>> codes;
    // For each character, the codes whose folded text holds it (index into codes).
    QHash<char16_t, QList<int>> codesWith;
    // The codes whose folded text holds a mark, which may merge with the
    // character before it.
    QList<int> codesWithMark;
    std::array<Entry, 0x100> single{};
    // Indexed by lead << 8 | trail.
    std::vector<Entry> pairs = std::vector<Entry>(0x10000);
    std::vector<char16_t> pool;
    // The most units that one byte of a code folds to.
    int unitsPerByte = 1;
    // Indexed by kana - kKanaFirst: the kana with the voiced, the semi-voiced mark; 0 for none.
    std::array<std::array<char16_t, 2>, kKanaLast - kKanaFirst + 1> merged{};

    Entry entryOf(const QString &decoded);
};

Entry Table::entryOf(const QString &decoded)
{
    Entry entry;
    if (decoded.isEmpty() || decoded.contains(kReplacement))
        return entry;
    const QString normal = decoded.normalized(QString::NormalizationForm_KC);
    if (normal.isEmpty())
        return entry;
    const QChar first = normal.front();
    const QChar last = normal.back();
    if (first.combiningClass() != 0) {
        // A mark reorders or merges with what stands before it; only the two
        // kana marks are followed here.
        if (normal.size() == 1 && (first == kVoiced || first == kSemiVoiced)) {
            entry.kind = Kind::Mark;
            entry.value = first.unicode();
            entry.length = 1;
        }
        return entry;
    }
    // Any other mark at the end would decide whether a kana mark after it
    // merges or moves.
    if (last.combiningClass() != 0 && last != kVoiced && last != kSemiVoiced)
        return entry;
    const QString units = text(decoded);
    if (units.size() > 8)
        return entry;
    entry.kind = Kind::Text;
    entry.length = quint8(units.size());
    if (units.size() == 1) {
        entry.value = units.front().unicode();
    } else if (units.size() > 1) {
        entry.value = char16_t(pool.size());
        pool.insert(pool.end(), units.utf16(), units.utf16() + units.size());
    }
    entry.takesMark = !units.isEmpty() && last.combiningClass() == 0 && !last.isSpace();
    return entry;
}

std::unique_ptr<Table> buildTable()
{
    auto table = std::make_unique<Table>();
    for (int b = 0; b < 0x100; ++b) {
        const char byte = char(b);
        const QString decoded = MacJapanese::decode(&byte, 1);
        // A lead byte alone decodes to the replacement character, and so does
        // a byte that is no code at all; its pairs tell them apart.
        if (decoded == QChar(kReplacement)) {
            table->single[b].kind = Kind::Lead;
            for (int trail = 0; trail < 0x100; ++trail) {
                const char code[2] = {byte, char(trail)};
                const QString pair = MacJapanese::decode(code, 2);
                const Entry entry = table->entryOf(pair);
                table->pairs[size_t(b << 8 | trail)] = entry;
                table->unitsPerByte = std::max(table->unitsPerByte, (entry.length + 1) / 2);
                if (!pair.contains(kReplacement))
                    table->codes.append({QByteArray(code, 2), text(pair)});
            }
        } else {
            table->single[b] = table->entryOf(decoded);
            table->unitsPerByte = std::max(table->unitsPerByte, int(table->single[b].length));
            table->codes.append({QByteArray(1, byte), text(decoded)});
        }
    }
    for (int i = 0; i < int(table->codes.size()); ++i) {
        const QString &folded = table->codes.at(i).second;
        bool mark = false;
        for (qsizetype at = 0; at < folded.size(); ++at) {
            const QChar c = folded.at(at);
            mark = mark || c.combiningClass() != 0;
            QList<int> &with = table->codesWith[c.unicode()];
            if (with.isEmpty() || with.constLast() != i)
                with.append(i);
        }
        if (mark)
            table->codesWithMark.append(i);
    }
    for (char16_t kana = kKanaFirst; kana <= kKanaLast; ++kana) {
        for (const char16_t mark : {kVoiced, kSemiVoiced}) {
            const char16_t pair[2] = {kana, mark};
            const QString composed = QString(reinterpret_cast<const QChar *>(pair), 2)
                                         .normalized(QString::NormalizationForm_C);
            if (composed.size() == 1)
                table->merged[kana - kKanaFirst][mark == kVoiced ? 0 : 1] = composed.front().unicode();
        }
    }
    return table;
}

const Table &table()
{
    static const std::unique_ptr<Table> instance = buildTable();
    return *instance;
}

bool isAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

QString text(const QString &text)
{
    // Text read from slip files is mostly already in NFKC and has nothing to
    // fold; Qt hands such strings back shared, so the common case copies nothing.
    QString out = isAscii(text) ? text : text.normalized(QString::NormalizationForm_KC);
    out = std::move(out).toCaseFolded();
    if (std::any_of(out.cbegin(), out.cend(), [](QChar c) { return c.isSpace(); }))
        out.removeIf([](QChar c) { return c.isSpace(); });
    return out;
}

QList<QByteArray> codesFor(char16_t c)
{
    QList<QByteArray> found;
    if (c == kReplacement)
        return found;
    const Table &t = table();
    for (const int i : t.codesWith.value(c))
        found.append(t.codes.at(i).first);
    // A character with a mark may be made from its base and a mark after it.
    if (QString(QChar(c)).normalized(QString::NormalizationForm_D).size() > 1) {
        for (const int i : t.codesWithMark)
            found.append(t.codes.at(i).first);
    }
    return found;
}

bool bytes(QByteArrayView bytes, Units &out)
{
    const Table &t = table();
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    // Fields are right-justified behind blanks.
    while (p < end && *p == ' ')
        ++p;
    // Room for the most the bytes can fold to, so that each unit is written
    // without a look at the room left.
    out.resize((end - p) * t.unitsPerByte);
    char16_t *const first = out.data();
    char16_t *o = first;
    // Whether the last unit written came from the code just before and may
    // still take a mark.
    bool takesMark = false;
    while (p < end) {
        const Entry *entry = &t.single[*p];
        if (entry->kind == Kind::Lead) {
            if (end - p < 2)
                return false;
            entry = &t.pairs[size_t(p[0]) << 8 | p[1]];
            p += 2;
        } else {
            ++p;
        }
        switch (entry->kind) {
        case Kind::Text:
            if (entry->length == 1) {
                *o++ = entry->value;
            } else if (entry->length > 1) {
                std::copy_n(t.pool.data() + entry->value, entry->length, o);
                o += entry->length;
            }
            takesMark = entry->takesMark;
            break;
        case Kind::Mark:
            if (takesMark) {
                const char16_t kana = o[-1];
                if (kana >= kKanaFirst && kana <= kKanaLast) {
                    const char16_t merged = t.merged[kana - kKanaFirst][entry->value == kVoiced ? 0 : 1];
                    if (merged != 0) {
                        o[-1] = merged;
                        break;
                    }
                }
            }
            *o++ = entry->value;
            takesMark = false;
            break;
        case Kind::Lead:
        case Kind::Unfoldable:
            return false;
        }
    }
    out.resize(o - first);
    return true;
}

} // namespace SearchFold
