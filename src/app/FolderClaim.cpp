/*
 * Settles how this start may use a data folder. It first offers the folder to a copy already
 * running for it, then tries the folder lock, stamped with this process and the current time. Each
 * lock state maps to an Outcome, asking the user where a choice exists. When the answer is
 * read-only, the explanation to show later is left in m_readOnlyReason.
 */
#include "app/FolderClaim.h"

#include "app/RunningCopy.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

#include <QDir>

namespace {

const QString kOpenReadOnly = QStringLiteral("読み取り専用で開く");
const QString kTakeOver = QStringLiteral("引き継いで開く");

QString folderText(const QString &appFolder)
{
    return QStringLiteral("データフォルダ「%1」").arg(QDir::toNativeSeparators(appFolder));
}

} // namespace

QString FolderClaim::describe(const FolderLock::Holder &holder)
{
    // With no holder details the text is only "別の振替伝票". Otherwise, with user "u", host "h" and a
    // start time, it reads "u さん（h、2001/09/03 10:00 から）". Parts that are empty or invalid are left
    // out of the brackets.
    if (!holder.known())
        return QStringLiteral("別の振替伝票");
    QStringList where;
    if (!holder.host.isEmpty())
        where.append(holder.host);
    if (holder.since.isValid())
        where.append(holder.since.toString(QStringLiteral("yyyy/MM/dd hh:mm")) + QStringLiteral(" から"));
    const QString who = holder.user.isEmpty() ? QStringLiteral("別の振替伝票") : holder.user + QStringLiteral(" さん");
    return where.isEmpty() ? who : who + QStringLiteral("（") + where.join(QStringLiteral("、")) + QStringLiteral("）");
}

FolderClaim::Outcome FolderClaim::claim(const QString &appFolder)
{
    // Asked before the lock is touched. When a running copy takes the request, this start ends as
    // Forwarded.
    if (RunningCopy::askToComeForward(appFolder))
        return Outcome::Forwarded;

    const QString folder = folderText(appFolder);
    switch (m_lock.acquire(appFolder, FolderLock::thisProcess(Clock::now()))) {
    case FolderLock::State::Held:
        return Outcome::Writer;
    case FolderLock::State::TakenByOther:
        // The reason is stored before the question is asked, so it is set even when the answer
        // turns out to be Quit.
        m_readOnlyReason = QStringLiteral("%1は %2 が使っているため、読み取り専用で開いています。\r"
                                          "保存や変更はできません。")
                               .arg(folder, describe(m_lock.holder()));
        return readOnlyOrQuit(QStringLiteral("%1は %2 が使っています。\r"
                                             "二つの振替伝票が同じフォルダに保存すると、記録が失われることがあります。\r"
                                             "読み取り専用で開くと、見る・探す・印刷する・書き出すことができます。")
                                  .arg(folder, describe(m_lock.holder())));
    case FolderLock::State::LeftBehind: {
        const QString question =
            QStringLiteral("%1は %2 が使っていましたが、その振替伝票はもう動いていません"
                           "（途中で終わったようです）。\r使用中の印を引き継いで開きますか？")
                .arg(folder, describe(m_lock.holder()));
        // Take over is the default button. Escape gives index 2, the m_giveUp answer, which ends
        // in Quit.
        const int chosen = Messages::choose(question, {kTakeOver, kOpenReadOnly, m_giveUp}, 0, 2);
        if (chosen == 0) {
            if (m_lock.takeOver())
                return Outcome::Writer;
            // Another start took it first.
            m_readOnlyReason = QStringLiteral("%1は %2 が使っているため、読み取り専用で開いています。\r"
                                              "保存や変更はできません。")
                                   .arg(folder, describe(m_lock.holder()));
            return readOnlyOrQuit(QStringLiteral("%1は、たった今 %2 が使い始めました。")
                                      .arg(folder, describe(m_lock.holder())));
        }
        // Read-only and give up both call release on the lock before returning.
        m_readOnlyReason = QStringLiteral("%1を読み取り専用で開いています。\r保存や変更はできません。").arg(folder);
        m_lock.release();
        return chosen == 1 ? Outcome::ReadOnly : Outcome::Quit;
    }
    case FolderLock::State::Failed:
        m_readOnlyReason = QStringLiteral("%1に書き込めないため、読み取り専用で開いています。\r"
                                          "保存や変更はできません。")
                               .arg(folder);
        return readOnlyOrQuit(QStringLiteral("%1に使用中の印「%2」を作れません（%3）。\r"
                                             "読み取り専用で開くと、見る・探す・印刷する・書き出すことができます。")
                                  .arg(folder, FolderLock::fileName(), m_lock.error()));
    }
    // Reached only when acquire returns a state outside the four handled here.
    return Outcome::Quit;
}

FolderClaim::Outcome FolderClaim::readOnlyOrQuit(const QString &question)
{
    // Escape gives index 1, so closing the box means Quit.
    return Messages::choose(question, {kOpenReadOnly, m_giveUp}, 0, 1) == 0 ? Outcome::ReadOnly : Outcome::Quit;
}
