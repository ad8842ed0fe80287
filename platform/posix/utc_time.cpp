/*
 * Uses gmtime_r, which fills a local struct instead of shared storage.
 */
#include "platform/utc_time.h"

std::tm utcTime(std::time_t when)
{
    std::tm calendar{};
    gmtime_r(&when, &calendar);
    return calendar;
}
