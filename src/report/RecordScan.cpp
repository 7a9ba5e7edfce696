/*
 * Implements the out-of-line parts of SideAccounts and the problem sentences of a month walk.
 * SideAccounts is an open-addressing hash table keyed by a side's raw 17 bytes. accountOf probes
 * the slots, and on an empty slot calls resolve, which decodes the key once, records its title as
 * a new variant, and maps it to an account by its trimmed number or title. Raw keys that trim to
 * the same number therefore share one account. takeTitle makes an account show the title of the
 * latest variant met, and grow doubles the table once it is half full.
 */
#include "report/RecordScan.h"

#include "storage/MonthFileNames.h"

namespace RecordScan {

namespace {
constexpr int kFirstSlots = 1024;

// The '#' and '=' prefixes keep a number from matching a title with the same text; an empty result
// means no account.
QString identity(const QString &number, const QString &title)
{
    if (!number.isEmpty())
        return QLatin1Char('#') + number;
    if (!title.isEmpty())
        return QLatin1Char('=') + title;
    return {};
}
} // namespace

// The table starts at 1024 slots, a power of two, as the mask in firstSlot and in the probing
// requires.
SideAccounts::SideAccounts() : m_slots(kFirstSlots) {}

int SideAccounts::find(const QString &number, const QString &title) const
{
    const QString key = identity(number.trimmed(), title.trimmed());
    return key.isEmpty() ? -1 : m_byIdentity.value(key, -1);
}

int SideAccounts::resolve(const char *key, std::size_t slotIndex)
{
    // The number and the title as a record of this side would give them.
    QByteArray record(SlipRecord::Size, ' ');
    // Both sides share the same 17-byte layout, so copying the key to the debit side's place in a
    // blank record lets textAt decode it as a real record's side.
    std::memcpy(record.data() + kDebitNumberAt, key, kSideKeyBytes);
    const QString number = SlipRecord::textAt(record, SlipRecord::Field::DebitNumber);
    const QString title = SlipRecord::textAt(record, SlipRecord::Field::DebitTitle);

    Slot &slot = m_slots[slotIndex];
    std::memcpy(&slot.a, key, 8);
    std::memcpy(&slot.b, key + 8, 8);
    slot.c = std::uint8_t(key[16]);
    slot.used = true;
    // Every new raw key gets its own variant, even when it maps to an account that already exists.
    slot.variant = int(m_variantTitles.size());
    m_variantTitles.append(title);

    const QString id = identity(number, title);
    if (id.isEmpty()) {
        slot.account = -1;
    } else {
        auto found = m_byIdentity.constFind(id);
        if (found == m_byIdentity.cend()) {
            found = m_byIdentity.insert(id, int(m_accounts.size()));
            m_accounts.append(Account{number, title});
            m_latestVariant.push_back(slot.variant);
        }
        slot.account = found.value();
        // A key seen for the first time is the latest one read, so its title becomes the account's
        // title.
        takeTitle(slot);
    }
    const int account = slot.account;
    // Keeping the table at most half full means a probe in accountOf always reaches an empty slot
    // and stops.
    if (std::size_t(++m_used) * 2 > m_slots.size())
        grow();
    return account;
}

void SideAccounts::takeTitle(const Slot &slot)
{
    m_latestVariant[std::size_t(slot.account)] = slot.variant;
    m_accounts[slot.account].title = m_variantTitles.at(slot.variant);
}

void SideAccounts::grow()
{
    // Each used slot is placed again under the doubled mask by linear probing, and keeps its
    // account and variant.
    const std::vector<Slot> old = m_slots;
    m_slots = std::vector<Slot>(old.size() * 2);
    for (const Slot &s : old) {
        if (!s.used)
            continue;
        std::size_t slot = firstSlot(s.a, s.b, s.c);
        while (m_slots[slot].used)
            slot = (slot + 1) & (m_slots.size() - 1);
        m_slots[slot] = s;
    }
}

QString notCounted() { return QStringLiteral("読めなかった記録は集計に入っていません。"); }

QStringList MonthWalk::problems(const QDate &month) const
{
    QStringList sentences;
    const QString file = MonthFileNames::slipFileName(month);
    // Each sentence is added only when its count is non-zero, so a clean walk gives an empty list.
    if (fault.found())
        sentences.append(fault.message(file)
                         + QStringLiteral("読めなかった記録（%1件）は集計に入っていません。").arg(damagedRecords));
    if (outsideMonth > 0)
        sentences.append(QStringLiteral("「%1」の%2件の記録は日付（%3）がこの月のものではないので、集計に入っていません。")
                             .arg(file)
                             .arg(outsideMonth)
                             .arg(outsideDates.join(QStringLiteral("、"))));
    return sentences;
}

} // namespace RecordScan
