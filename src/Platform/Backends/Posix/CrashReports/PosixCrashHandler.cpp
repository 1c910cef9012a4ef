#include "Platform/Backends/Posix/CrashReports/PosixCrashHandler.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include <backward.hpp>

#include "Platform/Backends/Posix/CrashReports/AsyncSafeText.h"
#include "Platform/Services/CrashReports/Breadcrumbs.h"
#include "Platform/Threads/WorkerThread.h"

namespace Platform::CrashReports {
namespace {

constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr size_t MAX_FRAMES = 64;
constexpr size_t PATH_CAPACITY = 2048;
constexpr int SYMBOLISE_TIMEOUT_MS = 5000;
// Room for the handler, the unwinder and the report's text on the alternate stack.
constexpr size_t ALTERNATE_STACK_BYTES = size_t{256} * 1024;
// A fault this close to the interrupted stack pointer is the stack running out.
constexpr uintptr_t STACK_OVERFLOW_DISTANCE = uintptr_t{64} * 1024;
constexpr size_t BREADCRUMB_BYTES = Breadcrumbs::CAPACITY * (Breadcrumbs::LINE_BYTES + 1) + 1;

// Everything the handler needs, allocated before any crash.
struct CrashRecord {
    char cause[96];
    char message[2048];
    char time[32];       // 2026-12-23T16:26:13.123Z
    char fileStamp[32];  // 20261223T162613123Z
    char threadName[32];
    long threadId;
    long processId;
    void* frames[MAX_FRAMES];
    size_t frameCount;
    bool fromThrow;                      // the stack was taken in std::terminate, below the throw
    char breadcrumbs[BREADCRUMB_BYTES];  // the log's last lines, copied at the crash
};

struct HandlerState {
    std::atomic<long> reportingThread{0};  // the thread writing the one report of this process
    char pendingFolder[PATH_CAPACITY] = {};
    char appVersion[128] = {};
    bool symbolise = true;
    std::atomic<const Breadcrumbs*> breadcrumbs{nullptr};
    char maps[256 * 1024] = {};  // /proc/self/maps, read at the crash
    size_t mapsSize = 0;
    char reportPath[PATH_CAPACITY + 64] = {};
    char textBuffer[64 * 1024] = {};
    CrashRecord record = {};
    struct sigaction previous[65] = {};
    int toReporter[2] = {-1, -1};
    int fromReporter[2] = {-1, -1};
    std::terminate_handler previousTerminate = nullptr;
};

HandlerState state;
std::unique_ptr<backward::StackTrace> trace;  // made at install; its storage is reserved then
std::unique_ptr<char[]> alternateStack;       // the installing thread's
stack_t mainPreviousStack{};

// --- pieces that run inside the signal handler: system calls and plain stores only -----------

void CopyText(char* target, size_t capacity, const char* text) {
    AsyncSafeText(target, capacity).Append(text);
}

// A header value is one line: a line break inside one (an exception's message, a thread's name)
// would start a line that reads as another header field.
void KeepOnOneLine(char* text) {
    for (; *text != '\0'; ++text)
        if (*text == '\n' || *text == '\r') *text = ' ';
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian), by eras of 400 years.
void CivilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    year = static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

void StampTime(CrashRecord& record) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const int64_t seconds = now.tv_sec;
    int64_t days = seconds / 86400;
    int64_t secondOfDay = seconds % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    CivilFromDays(days, year, month, day);
    const auto hour = static_cast<uint64_t>(secondOfDay / 3600);
    const auto minute = static_cast<uint64_t>(secondOfDay / 60 % 60);
    const auto second = static_cast<uint64_t>(secondOfDay % 60);
    const auto millisecond = static_cast<uint64_t>(now.tv_nsec / 1000000);

    AsyncSafeText time(record.time, sizeof record.time);
    time.AppendDecimal(static_cast<uint64_t>(year), 4).Append("-").AppendDecimal(month, 2).Append("-");
    time.AppendDecimal(day, 2).Append("T").AppendDecimal(hour, 2).Append(":").AppendDecimal(minute, 2);
    time.Append(":").AppendDecimal(second, 2).Append(".").AppendDecimal(millisecond, 3).Append("Z");

    AsyncSafeText stamp(record.fileStamp, sizeof record.fileStamp);
    stamp.AppendDecimal(static_cast<uint64_t>(year), 4).AppendDecimal(month, 2).AppendDecimal(day, 2);
    stamp.Append("T").AppendDecimal(hour, 2).AppendDecimal(minute, 2).AppendDecimal(second, 2);
    stamp.AppendDecimal(millisecond, 3).Append("Z");
}

void StampProcessAndThread(CrashRecord& record) {
    record.processId = static_cast<long>(getpid());
    record.threadId = static_cast<long>(syscall(SYS_gettid));
    char name[17] = {};
    if (prctl(PR_GET_NAME, name, 0, 0, 0) != 0) name[0] = '\0';
    CopyText(record.threadName, sizeof record.threadName, name);
    KeepOnOneLine(record.threadName);
}

void* ProgramCounter(const void* context) {
    const auto* machine = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    // The register holds an address; the unwinder wants it as a pointer.
    return reinterpret_cast<void*>(machine->uc_mcontext.gregs[REG_RIP]);  // NOLINT(performance-no-int-to-ptr)
#elif defined(__aarch64__)
    return reinterpret_cast<void*>(machine->uc_mcontext.pc);  // NOLINT(performance-no-int-to-ptr)
#else
    (void)machine;
    return nullptr;
#endif
}

uintptr_t StackPointer(const void* context) {
    const auto* machine = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<uintptr_t>(machine->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
    return static_cast<uintptr_t>(machine->uc_mcontext.sp);
#else
    (void)machine;
    return 0;
#endif
}

const char* SignalCause(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV (segmentation fault)";
        case SIGABRT:
            return "SIGABRT (abort)";
        case SIGFPE:
            return "SIGFPE (floating-point error)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        default:
            return "fatal signal";
    }
}

// kill, sigqueue, tgkill: the signal says nothing about a fault, and si_addr would read the
// sender's process and user ids, which share its place in the record.
bool SentBySignalCall(const siginfo_t* info) {
    return info->si_code == SI_USER || info->si_code == SI_QUEUE || info->si_code == SI_TKILL;
}

void DescribeSentSignal(AsyncSafeText& message, int signal, const siginfo_t* info) {
    if (info->si_pid == getpid()) {
        message.Append(signal == SIGABRT ? "the program aborted" : "raised by the program itself");
        return;
    }
    message.Append("sent by process ").AppendSigned(info->si_pid);
    message.Append(" (user ").AppendDecimal(info->si_uid).Append(")");
}

void DescribeSignal(CrashRecord& record, int signal, const siginfo_t* info, const void* context) {
    CopyText(record.cause, sizeof record.cause, SignalCause(signal));
    AsyncSafeText message(record.message, sizeof record.message);
    if (SentBySignalCall(info)) {
        DescribeSentSignal(message, signal, info);
        return;
    }
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    switch (signal) {
        case SIGSEGV: {
            const uintptr_t stackPointer = StackPointer(context);
            const uintptr_t distance =
                address > stackPointer ? address - stackPointer : stackPointer - address;
            if (stackPointer != 0 && distance < STACK_OVERFLOW_DISTANCE) message.Append("stack overflow: ");
            message.Append("invalid memory access at ").AppendHex(address);
            break;
        }
        case SIGBUS:
            message.Append("misaligned or unbacked memory access at ").AppendHex(address);
            break;
        case SIGILL:
            message.Append("illegal instruction at ").AppendHex(address);
            break;
        case SIGFPE:
            message.Append(info->si_code == FPE_INTDIV ? "integer division by zero at "
                                                       : "arithmetic error at ");
            message.AppendHex(address);
            break;
        case SIGABRT:
            message.Append("the program aborted");
            break;
        default:
            message.Append("signal ").AppendDecimal(static_cast<uint64_t>(signal));
            break;
    }
}

// A call through a null (or wild) function pointer faults on the instruction fetch itself: the
// program counter is the bad address, which no unwind table covers, so unwinding from it stops at
// once. The call has left the return address at the top of the stack (x86-64) or in the link
// register (arm64); for the unwinder the interrupted frame is made to look as if the call had
// returned there, and is put back as it was afterwards, so that whoever handles the signal next
// sees the real registers.
class ReturnedFromBadCall {
  public:
    ReturnedFromBadCall(int signal, const siginfo_t* info, void* context)
        : machine(static_cast<ucontext_t*>(context)) {
        if (signal != SIGSEGV || SentBySignalCall(info) || machine == nullptr ||
            info->si_addr != ProgramCounter(context))
            return;
#if defined(__x86_64__)
        greg_t* registers = machine->uc_mcontext.gregs;
        greg_t returnAddress = 0;
        // Read through the kernel: a stack pointer as broken as the program counter gives an error
        // here instead of a second fault inside the handler.
        iovec into{&returnAddress, sizeof returnAddress};
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the register holds the address to read
        iovec from{reinterpret_cast<void*>(registers[REG_RSP]), sizeof returnAddress};
        if (process_vm_readv(getpid(), &into, 1, &from, 1, 0) != static_cast<ssize_t>(sizeof returnAddress))
            return;
        savedPc = registers[REG_RIP];
        savedSp = registers[REG_RSP];
        registers[REG_RIP] = returnAddress;
        registers[REG_RSP] = savedSp + static_cast<greg_t>(sizeof(greg_t));
        moved = true;
#elif defined(__aarch64__)
        savedPc = machine->uc_mcontext.pc;
        machine->uc_mcontext.pc = machine->uc_mcontext.regs[30];
        moved = true;
#endif
    }
    ~ReturnedFromBadCall() {
        if (!moved) return;
#if defined(__x86_64__)
        machine->uc_mcontext.gregs[REG_RIP] = savedPc;
        machine->uc_mcontext.gregs[REG_RSP] = savedSp;
#elif defined(__aarch64__)
        machine->uc_mcontext.pc = savedPc;
#endif
    }
    ReturnedFromBadCall(const ReturnedFromBadCall&) = delete;
    ReturnedFromBadCall& operator=(const ReturnedFromBadCall&) = delete;

    bool Moved() const {
        return moved;
    }

  private:
    ucontext_t* machine;
#if defined(__x86_64__)
    greg_t savedPc = 0;
    greg_t savedSp = 0;
#elif defined(__aarch64__)
    decltype(mcontext_t::pc) savedPc = 0;
#endif
    bool moved = false;
};

void CaptureStack(CrashRecord& record, void* programCounter, void* context, void* errorAddress) {
    if (programCounter != nullptr)
        trace->load_from(programCounter, MAX_FRAMES, context, errorAddress);
    else
        trace->load_here(MAX_FRAMES, context, errorAddress);
    record.frameCount = 0;
    for (size_t i = 0; i < trace->size() && i < MAX_FRAMES; ++i)
        record.frames[record.frameCount++] = (*trace)[i].addr;
}

void CopyBreadcrumbs(CrashRecord& record) {
    const Breadcrumbs* breadcrumbs = state.breadcrumbs.load(std::memory_order_acquire);
    record.breadcrumbs[0] = '\0';
    if (breadcrumbs != nullptr) breadcrumbs->CopyTo(record.breadcrumbs, sizeof record.breadcrumbs);
}

// After the stack: what the log said last.
void FormatBreadcrumbs(AsyncSafeText& text, const CrashRecord& record) {
    if (record.breadcrumbs[0] == '\0') return;
    text.Append("\nlog (last lines):\n").Append(record.breadcrumbs);
}

void FormatHeader(AsyncSafeText& text, const CrashRecord& record) {
    text.Append("CChess crash report\n");
    text.Append("cause: ").Append(record.cause).Append("\n");
    text.Append("message: ").Append(record.message).Append("\n");
    text.Append("time: ").Append(record.time).Append("\n");
    text.Append("app_version: ").Append(state.appVersion).Append("\n");
    text.Append("process: ").AppendSigned(record.processId).Append("\n");
    text.Append("thread: ")
        .AppendSigned(record.threadId)
        .Append(" (")
        .Append(record.threadName)
        .Append(")\n");
    text.Append("\n");
}

void SetReportPath(const CrashRecord& record) {
    AsyncSafeText path(state.reportPath, sizeof state.reportPath);
    path.Append(state.pendingFolder).Append("/crash-").Append(record.fileStamp).Append("-");
    path.AppendSigned(record.processId).Append(".txt");
}

bool WriteAll(int file, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = write(file, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

void ReadModuleMap() {
    state.mapsSize = 0;
    const int file = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (file < 0) return;
    while (state.mapsSize < sizeof state.maps) {
        const ssize_t got = read(file, state.maps + state.mapsSize, sizeof state.maps - state.mapsSize);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        state.mapsSize += static_cast<size_t>(got);
    }
    close(file);
}

uintptr_t ParseHex(const char*& at, const char* end) {
    uintptr_t value = 0;
    for (; at < end; ++at) {
        const char c = *at;
        if (c >= '0' && c <= '9')
            value = value * 16 + static_cast<uintptr_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value = value * 16 + static_cast<uintptr_t>(c - 'a' + 10);
        else
            break;
    }
    return value;
}

const char* SkipField(const char* at, const char* end) {
    while (at < end && *at != ' ')
        ++at;
    while (at < end && *at == ' ')
        ++at;
    return at;
}

// " in <module>+0x<offset>" for the mapped file that holds `address`, from lines of the form
// "start-end perms offset dev inode path"; nothing when no file holds it.
void AppendModuleOffset(AsyncSafeText& text, uintptr_t address) {
    const char* line = state.maps;
    const char* const end = state.maps + state.mapsSize;
    while (line < end) {
        const char* lineEnd = line;
        while (lineEnd < end && *lineEnd != '\n')
            ++lineEnd;
        const char* at = line;
        const uintptr_t start = ParseHex(at, lineEnd);
        if (at < lineEnd && *at == '-') ++at;
        const uintptr_t stop = ParseHex(at, lineEnd);
        if (address >= start && address < stop) {
            at = SkipField(SkipField(at, lineEnd), lineEnd);  // past the perms, at the offset
            const uintptr_t fileOffset = ParseHex(at, lineEnd);
            at = SkipField(SkipField(SkipField(at, lineEnd), lineEnd), lineEnd);  // offset, dev, inode
            if (at < lineEnd && *at == '/')
                text.Append(" in ")
                    .Append(at, static_cast<size_t>(lineEnd - at))
                    .Append("+")
                    .AppendHex(address - start + fileOffset);
            return;
        }
        line = lineEnd + 1;
    }
}

// The report with raw addresses, written so that it exists even if nothing after this works.
void WriteRawReport(const CrashRecord& record) {
    ReadModuleMap();
    AsyncSafeText text(state.textBuffer, sizeof state.textBuffer);
    FormatHeader(text, record);
    text.Append("stack (not symbolised):\n");
    for (size_t i = 0; i < record.frameCount; ++i) {
        const auto address = reinterpret_cast<uintptr_t>(record.frames[i]);
        text.Append("#").AppendDecimal(i).Append(" ").AppendHex(address);
        AppendModuleOffset(text, address);
        text.Append("\n");
    }
    FormatBreadcrumbs(text, record);
    const int file = open(state.reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return;
    WriteAll(file, text.Data(), text.Size());
    fsync(file);
    close(file);
}

bool AskReporterToSymbolise() {
    if (state.toReporter[1] < 0) return false;
    const char command = 's';
    if (!WriteAll(state.toReporter[1], &command, 1)) return false;
    pollfd reply{state.fromReporter[0], POLLIN, 0};
    int ready = 0;
    do {
        ready = poll(&reply, 1, SYMBOLISE_TIMEOUT_MS);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) return false;
    char done = 0;
    return read(state.fromReporter[0], &done, 1) == 1;
}

// Hands the signal to whoever had it before us (a sanitizer) or to the default action.
void PassOn(int signal) {
    struct sigaction previous = state.previous[signal];
    if (previous.sa_handler == SIG_IGN) previous.sa_handler = SIG_DFL;
    sigaction(signal, &previous, nullptr);
    raise(signal);
}

// True for the first crash of the process. A second thread that crashes meanwhile waits for that
// report to be finished (the process must not end under it); a crash inside the reporting itself
// goes on at once.
bool ClaimReport() {
    const auto self = static_cast<long>(syscall(SYS_gettid));
    long expected = 0;
    if (state.reportingThread.compare_exchange_strong(expected, self)) return true;
    if (expected != self) poll(nullptr, 0, SYMBOLISE_TIMEOUT_MS + 1000);
    return false;
}

void OnFatalSignal(int signal, siginfo_t* info, void* context) {
    if (!ClaimReport()) {
        PassOn(signal);
        return;
    }
    const int savedErrno = errno;
    CrashRecord& record = state.record;
    DescribeSignal(record, signal, info, context);
    StampTime(record);
    StampProcessAndThread(record);
    record.fromThrow = false;
    {
        const ReturnedFromBadCall returned(signal, info, context);
        if (returned.Moved()) {
            const size_t length = strlen(record.message);
            AsyncSafeText(record.message + length, sizeof record.message - length)
                .Append(" (a call to that address: a null or invalid function pointer)");
        }
        CaptureStack(record, ProgramCounter(context), context, info->si_addr);
    }
    CopyBreadcrumbs(record);
    SetReportPath(record);
    WriteRawReport(record);
    if (state.symbolise) AskReporterToSymbolise();
    errno = savedErrno;
    PassOn(signal);
}

// --- pieces that run in an ordinary context (the reporter thread, std::terminate) -------------

std::string FunctionOf(const backward::ResolvedTrace& frame) {
    return !frame.source.function.empty() ? frame.source.function : frame.object_function;
}

// An uncaught exception's stack starts inside our terminate handler and the C++ runtime; the
// reader wants it to start where the exception was thrown.
size_t FirstFrameToShow(const std::vector<backward::ResolvedTrace>& frames, bool fromThrow) {
    if (!fromThrow) return 0;
    for (size_t i = frames.size(); i-- > 0;) {
        const std::string function = FunctionOf(frames[i]);
        if (function == "__cxa_throw" || function == "__cxa_rethrow" ||
            function.starts_with("std::rethrow_exception"))
            return i + 1;
    }
    return 0;
}

std::string SymbolisedFrames(const CrashRecord& record) {
    backward::TraceResolver resolver;
    resolver.load_addresses(record.frames, static_cast<int>(record.frameCount));
    std::vector<backward::ResolvedTrace> frames;
    for (size_t i = 0; i < record.frameCount; ++i)
        frames.push_back(resolver.resolve(backward::ResolvedTrace(backward::Trace(record.frames[i], i))));
    std::string text = "stack:\n";
    const size_t first = FirstFrameToShow(frames, record.fromThrow);
    for (size_t i = first; i < frames.size(); ++i) {
        const backward::ResolvedTrace& frame = frames[i];
        char address[24];
        AsyncSafeText(address, sizeof address).AppendHex(reinterpret_cast<uintptr_t>(frame.addr));
        const std::string function = FunctionOf(frame);
        text +=
            "#" + std::to_string(i - first) + " " + address + " in " + (function.empty() ? "??" : function);
        if (!frame.source.filename.empty())
            text += " at " + frame.source.filename + ":" + std::to_string(frame.source.line);
        else if (!frame.object_filename.empty())
            text += " (" + frame.object_filename + ")";
        text += "\n";
        for (const auto& inliner : frame.inliners)
            text += "    inlined in " + inliner.function + " at " + inliner.filename + ":" +
                    std::to_string(inliner.line) + "\n";
    }
    return text;
}

void WriteSymbolisedReport(const CrashRecord& record) {
    AsyncSafeText header(state.textBuffer, sizeof state.textBuffer);
    FormatHeader(header, record);
    std::string text = std::string(header.Data(), header.Size()) + SymbolisedFrames(record);
    AsyncSafeText breadcrumbs(state.textBuffer, sizeof state.textBuffer);
    FormatBreadcrumbs(breadcrumbs, record);
    text.append(breadcrumbs.Data(), breadcrumbs.Size());
    const std::string temporary = std::string(state.reportPath) + ".tmp";
    const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return;
    const bool written = WriteAll(file, text.data(), text.size()) && fsync(file) == 0;
    close(file);
    if (written)
        rename(temporary.c_str(), state.reportPath);
    else
        unlink(temporary.c_str());
}

void ReporterLoop() {
    while (true) {
        char command = 0;
        const ssize_t got = read(state.toReporter[0], &command, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || command == 'q') return;
        WriteSymbolisedReport(state.record);
        const char done = 'd';
        WriteAll(state.fromReporter[1], &done, 1);
    }
}

// The reporter thread, stopped and joined when the process ends normally.
struct Reporter {
    std::thread thread;
    ~Reporter() {
        if (!thread.joinable()) return;
        const char quit = 'q';
        WriteAll(state.toReporter[1], &quit, 1);
        thread.join();
    }
};
Reporter reporter;

void DescribeCurrentException(CrashRecord& record) {
    CopyText(record.cause, sizeof record.cause, "uncaught exception");
    std::string description = "std::terminate was called without an active exception";
    if (std::exception_ptr current = std::current_exception()) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            type ? abi::__cxa_demangle(type->name(), nullptr, nullptr, &status) : nullptr, std::free);
        description = demangled ? demangled.get() : (type ? type->name() : "unknown type");
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            description += std::string(": ") + error.what();
        } catch (...) {
            description += " (not derived from std::exception)";
        }
    }
    CopyText(record.message, sizeof record.message, description.c_str());
    KeepOnOneLine(record.message);
}

[[noreturn]] void OnTerminate() {
    if (ClaimReport()) {
        CrashRecord& record = state.record;
        DescribeCurrentException(record);
        StampTime(record);
        StampProcessAndThread(record);
        record.fromThrow = true;
        CaptureStack(record, nullptr, nullptr, nullptr);
        CopyBreadcrumbs(record);
        SetReportPath(record);
        WriteRawReport(record);
        if (state.symbolise) WriteSymbolisedReport(record);
    }
    // The abort below must end the process, not write a second report.
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigaction(SIGABRT, &defaultAction, nullptr);
    std::abort();
}

bool StartReporter(std::string& error) {
    if (pipe2(state.toReporter, O_CLOEXEC) != 0 || pipe2(state.fromReporter, O_CLOEXEC) != 0) {
        error = std::string("cannot create the reporter's pipes: ") + std::strerror(errno);
        return false;
    }
    reporter.thread = std::thread(ReporterLoop);
    return true;
}

// A thread gets a stack of its own for the handler, unless it has one already (a sanitizer's)
// that is large enough. `previous` keeps the one it had, to be put back before the thread ends
// (a sanitizer unmaps the thread's current alternate stack as the thread ends).
bool UseAlternateStack(std::unique_ptr<char[]>& storage, stack_t& previous, std::string& error) {
    previous = stack_t{};
    previous.ss_flags = SS_DISABLE;
    if (sigaltstack(nullptr, &previous) == 0 && !(previous.ss_flags & SS_DISABLE) &&
        previous.ss_size >= ALTERNATE_STACK_BYTES)
        return true;
    storage = std::make_unique<char[]>(ALTERNATE_STACK_BYTES);
    stack_t stack{};
    stack.ss_sp = storage.get();
    stack.ss_size = ALTERNATE_STACK_BYTES;
    if (sigaltstack(&stack, nullptr) != 0) {
        storage.reset();
        error = std::string("cannot set an alternate signal stack: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// Each worker thread the platform starts after the install gets its own alternate stack, so that
// its stack overflow is reported too; it is given back before the thread ends.
struct WorkerStack {
    std::unique_ptr<char[]> storage;
    stack_t previous{};
};
thread_local WorkerStack workerStack;

void GiveWorkerAnAlternateStack() {
    std::string ignored;
    UseAlternateStack(workerStack.storage, workerStack.previous, ignored);
}

void TakeBackWorkersAlternateStack() {
    if (!workerStack.storage) return;
    sigaltstack(&workerStack.previous, nullptr);
    workerStack.storage.reset();
}

bool CatchSignals(std::string& error) {
    for (int signal : FATAL_SIGNALS) {
        struct sigaction action {};
        action.sa_sigaction = OnFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        if (sigaction(signal, &action, &state.previous[signal]) != 0) {
            error =
                std::string("cannot catch signal ") + std::to_string(signal) + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

// "crash-<time>-<process>-<n>.txt": several non-fatal reports may share a millisecond.
std::string NonFatalReportPath(const CrashRecord& record, uint64_t sequence) {
    return std::string(state.pendingFolder) + "/crash-" + record.fileStamp + "-" +
           std::to_string(record.processId) + "-" + std::to_string(sequence) + ".txt";
}

std::string FormatNonFatal(const CrashRecord& record, const CaughtException& caught) {
    std::string text = "CChess crash report\ncause: non-fatal exception\n";
    // One line per field: a line break inside a value would start a false header line.
    auto field = [&text](const char* key, std::string value) {
        std::replace_if(
            value.begin(), value.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        text += std::string(key) + ": " + value + "\n";
    };
    field("message", caught.message);
    field("component", caught.component);
    field("object", caught.object);
    field("where", caught.where);
    field("time", record.time);
    field("app_version", state.appVersion);
    field("process", std::to_string(record.processId));
    field("thread", std::to_string(record.threadId) + " (" + record.threadName + ")");
    if (record.breadcrumbs[0] != '\0') text += std::string("\nlog (last lines):\n") + record.breadcrumbs;
    return text;
}

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error) {
    const std::string temporary = path + ".tmp";
    const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    const bool written = WriteAll(file, text.data(), text.size()) && fsync(file) == 0;
    const int writeError = errno;
    close(file);
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(written ? errno : writeError);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

PosixCrashHandler& PosixCrashHandler::Instance() {
    static PosixCrashHandler handler;
    return handler;
}

CrashHandler* CrashHandler::ForThisPlatform() {
    return &PosixCrashHandler::Instance();
}

bool PosixCrashHandler::IsInstalled() const {
    const std::lock_guard lock(mutex);
    return installed;
}

bool PosixCrashHandler::Install(const CrashHandlerOptions& options, std::string& error) {
    const std::lock_guard lock(mutex);
    const std::string folder = options.pendingFolder.string();
    if (folder.empty() || folder.size() >= PATH_CAPACITY) {
        error = "the reports folder path is empty or too long: " + folder;
        return false;
    }
    CopyText(state.pendingFolder, sizeof state.pendingFolder, folder.c_str());
    CopyText(state.appVersion, sizeof state.appVersion, options.appVersion.c_str());
    state.symbolise = options.symbolise;
    state.breadcrumbs.store(options.breadcrumbs, std::memory_order_release);
    if (installed) return true;

    // The unwinder loads its tables and the trace reserves its storage now, not in the handler.
    trace = std::make_unique<backward::StackTrace>();
    trace->load_here(MAX_FRAMES + 8);
    if (!StartReporter(error) || !UseAlternateStack(alternateStack, mainPreviousStack, error) ||
        !CatchSignals(error))
        return false;
    WorkerThread::SetHooks({GiveWorkerAnAlternateStack, TakeBackWorkersAlternateStack});
    state.previousTerminate = std::set_terminate(OnTerminate);
    installed = true;
    return true;
}

}  // namespace Platform::CrashReports

namespace Platform::CrashReports {

bool PosixCrashHandler::ReportNonFatal(const CaughtException& caught, std::string& error) {
    const std::lock_guard lock(mutex);
    if (!installed) {
        error = "the crash handler is not installed";
        return false;
    }
    auto record = std::make_unique<CrashRecord>();
    StampTime(*record);
    StampProcessAndThread(*record);
    CopyBreadcrumbs(*record);
    return WriteFileAtomically(NonFatalReportPath(*record, ++nonFatalCount), FormatNonFatal(*record, caught),
                               error);
}

}  // namespace Platform::CrashReports
