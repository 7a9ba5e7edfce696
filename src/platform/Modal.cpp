/*
 * Holds the installed runner in a function-local static; run does nothing until setRunner installs
 * one.
 */
#include "platform/Modal.h"

namespace {
Modal::Runner &runner()
{
    static Modal::Runner r;
    return r;
}
} // namespace

namespace Modal {

void run(QObject *window)
{
    if (runner())
        runner()(window);
}

void setRunner(Runner r) { runner() = std::move(r); }

} // namespace Modal
