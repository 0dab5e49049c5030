/*
 * Works out how many bytes of decoded pixels a picture may take. The budget is the ceiling or half
 * the available memory, whichever is smaller, unless setDecodeBudgetBytes has fixed a budget.
 * Available memory is the smaller of what the system reports and what an address-space limit
 * leaves.
 */
#include "jpegio/decode_budget.h"

#include "engine/pixmap.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace korimo {

namespace {

// 0 means no fixed budget, so the budget is computed again on each call.
std::atomic<int64_t> g_fixedBudget { 0 };

// MemAvailable of /proc/meminfo; the free pages where that file cannot be read.
int64_t availableMemory()
{
    if (FILE *f = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        long long kb = -1;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "MemAvailable: %lld kB", &kb) == 1)
                break;
        std::fclose(f);
        if (kb >= 0)
            return int64_t(kb) * 1024;
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    // When nothing is known, twice the ceiling is returned, so halving it yields the ceiling
    // itself.
    return pages > 0 && size > 0 ? int64_t(pages) * size : kDecodeBudgetCeiling * 2;
}

// What an address-space limit leaves beside what the process already maps.
int64_t addressSpaceLeft()
{
    rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return INT64_MAX;
    long long pages = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        // The first field of statm is the process's total mapped size, in pages.
        if (std::fscanf(f, "%lld", &pages) != 1)
            pages = 0;
        std::fclose(f);
    }
    const int64_t used = int64_t(pages) * sysconf(_SC_PAGESIZE);
    return std::max<int64_t>(0, int64_t(limit.rlim_cur) - used);
}

} // namespace

int64_t decodeBudgetBytes()
{
    if (const int64_t fixed = g_fixedBudget.load())
        return fixed;
    const int64_t available = std::min(availableMemory(), addressSpaceLeft());
    // For example, 1.5 GiB available gives a budget of 768 MiB, below the 1 GiB ceiling.
    return std::min(kDecodeBudgetCeiling, available / 2);
}

void setDecodeBudgetBytes(int64_t bytes)
{
    g_fixedBudget = bytes;
}

bool fitsDecodeBudget(int64_t width, int64_t height)
{
    return isSupportedPictureSize(width, height) && width * height * 3 <= decodeBudgetBytes();
}

} // namespace korimo
