#include "Platform/Services/CrashReports/CrashReportStore.h"

#include <algorithm>
#include <fstream>
#include <utility>

#include "Platform/Log/Log.h"

namespace Platform::CrashReports {
namespace {

bool IsReport(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.starts_with("crash-") && file.extension() == ".txt";
}

std::vector<std::filesystem::path> ReportsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> reports;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && IsReport(it->path())) reports.push_back(it->path());
    std::sort(reports.begin(), reports.end());
    return reports;
}

}  // namespace

CrashReportStore::CrashReportStore(std::filesystem::path root, size_t sentLimit)
    : root(std::move(root)), sentLimit(sentLimit) {}

bool CrashReportStore::Prepare(std::string& error) const {
    std::error_code failure;
    for (const auto& folder : {PendingFolder(), SentFolder()}) {
        std::filesystem::create_directories(folder, failure);
        if (failure) {
            error = "cannot create " + folder.string() + ": " + failure.message();
            return false;
        }
    }
    const auto probe = PendingFolder() / ".write-check";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        out << "ok";
        out.flush();
        if (!out.good()) {
            error = "cannot write in " + PendingFolder().string();
            return false;
        }
    }
    std::filesystem::remove(probe, failure);
    return true;
}

size_t CrashReportStore::RemoveUnfinished() const {
    size_t removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(PendingFolder(), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored) || it->path().extension() != ".tmp") continue;
        if (std::filesystem::remove(it->path(), ignored)) ++removed;
    }
    return removed;
}

std::vector<std::filesystem::path> CrashReportStore::PendingReports() const {
    return ReportsIn(PendingFolder());
}

std::vector<std::filesystem::path> CrashReportStore::SentReports() const {
    return ReportsIn(SentFolder());
}

std::string CrashReportStore::HeaderValue(const std::filesystem::path& report, const std::string& key) {
    std::ifstream in(report);
    const std::string prefix = key + ": ";
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) break;  // the header ends at the first blank line
        if (line.starts_with(prefix)) return line.substr(prefix.size());
    }
    return {};
}

size_t CrashReportStore::DeliverPending() const {
    size_t moved = 0;
    std::error_code error;
    std::filesystem::create_directories(SentFolder(), error);
    for (const auto& report : PendingReports()) {
        const auto target = SentFolder() / report.filename();
        std::filesystem::rename(report, target, error);
        if (error) {
            Log::Error("CrashReports: cannot move " + report.string() + " to " + SentFolder().string() +
                       ": " + error.message());
            continue;
        }
        ++moved;
        Log::Info("CrashReports: sent crash report " + report.filename().string() + " (" +
                  HeaderValue(target, "cause") + ", " + HeaderValue(target, "time") + ")");
    }
    TrimSent();
    return moved;
}

void CrashReportStore::TrimSent() const {
    auto sent = SentReports();
    if (sent.size() <= sentLimit) return;
    // Oldest written first, whatever the names say: a file named crash-zzz.txt sorts after every
    // real report by name but is no newer than them.
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> byTime;
    for (auto& report : sent) {
        std::error_code unknown;
        const auto written = std::filesystem::last_write_time(report, unknown);
        byTime.emplace_back(unknown ? std::filesystem::file_time_type::min() : written, std::move(report));
    }
    std::sort(byTime.begin(), byTime.end());
    std::error_code ignored;
    for (size_t i = 0; i + sentLimit < byTime.size(); ++i)
        std::filesystem::remove(byTime[i].second, ignored);
}

}  // namespace Platform::CrashReports
