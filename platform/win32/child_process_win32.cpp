/*
 * Runs a list of commands as one pipeline of Windows processes, linked by anonymous pipes. For
 * each command the constructor opens the output and error handles, builds a quoted command line,
 * starts the process and hands the pipe's read end on to the next round. The first failure is kept
 * as text, and the processes already started are ended and waited for. Wait gathers the exit codes
 * once and keeps them; the destructor waits as well, then closes the process handles.
 */
#include <windows.h>

#include "platform/child_process.h"

namespace platform {

namespace {

// One argument quoted so that the program's command-line parser gives it back unchanged:
// backslashes are literal except before a quote, where they are doubled.
void AppendQuoted(std::string& command_line, const std::string& argument) {
    // An empty argument needs the quotes too, since without them it would vanish from the command
    // line.
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
        command_line += argument;
        return;
    }
    command_line += '"';
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // The run before a quote is doubled, and one more backslash escapes the quote itself:
            // one backslash and a quote become three backslashes and a quote.
            command_line.append(backslashes * 2 + 1, '\\');
        } else {
            command_line.append(backslashes, '\\');
        }
        backslashes = 0;
        command_line += c;
    }
    // The closing quote follows, so a trailing run is doubled as well; otherwise an argument
    // ending in one backslash would escape that quote and swallow the next argument.
    command_line.append(backslashes * 2, '\\');
    command_line += '"';
}

// A handle closed at the end of the scope (or when replaced).
class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() { Reset(); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    // Takes the handle over and leaves the other object empty, so that it is closed only once.
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        Reset();
        handle_ = other.handle_;
        other.handle_ = INVALID_HANDLE_VALUE;
        return *this;
    }

    // Both values mean no handle, because Windows calls differ: CreateFile fails with
    // INVALID_HANDLE_VALUE, many others with null.
    bool Ok() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Get() const { return handle_; }
    void Reset() {
        if (Ok()) {
            CloseHandle(handle_);
        }
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Handles are made without inheritance; each is inheritable only while its one program starts,
// so that no program holds another's pipe end open.
HANDLE OpenFile(const std::string& path, DWORD access, DWORD disposition) {
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void SetInheritable(HANDLE handle, bool inheritable) {
    SetHandleInformation(handle, HANDLE_FLAG_INHERIT, inheritable ? HANDLE_FLAG_INHERIT : 0);
}

}  // namespace

struct ChildPipeline::Programs {
    std::vector<PROCESS_INFORMATION> processes;
    std::vector<int> statuses;
    bool waited = false;
    std::string error;
};

ChildPipeline::ChildPipeline(const std::vector<ChildCommand>& commands,
                             const std::string& input_path, const std::string& output_path)
    : programs_(std::make_unique<Programs>()) {
    OwnedHandle feed(
        OpenFile(input_path.empty() ? "NUL" : input_path, GENERIC_READ, OPEN_EXISTING));
    if (!feed.Ok()) {
        programs_->error = "cannot open the standard input '" + input_path + "'";
    }
    // An input that could not be opened has already set the error, so no program is started then.
    for (std::size_t i = 0; i < commands.size() && programs_->error.empty(); ++i) {
        const ChildCommand& command = commands[i];
        const bool last = i + 1 == commands.size();
        OwnedHandle output;
        OwnedHandle next_feed;
        if (last) {
            output = OwnedHandle(OpenFile(output_path, GENERIC_WRITE, CREATE_ALWAYS));
        } else {
            HANDLE read_end = INVALID_HANDLE_VALUE;
            HANDLE write_end = INVALID_HANDLE_VALUE;
            // If this fails, output stays empty and the check below reports it together with the
            // files.
            if (CreatePipe(&read_end, &write_end, nullptr, 0)) {
                next_feed = OwnedHandle(read_end);
                output = OwnedHandle(write_end);
            }
        }
        OwnedHandle error(OpenFile(command.stderr_path, GENERIC_WRITE, CREATE_ALWAYS));
        if (!output.Ok() || !error.Ok()) {
            programs_->error = "cannot open the files or pipes for the standard streams";
            break;
        }

        std::string command_line;
        // The program's name comes first because the child takes the first item of its command
        // line as its own name.
        AppendQuoted(command_line, command.program);
        for (const std::string& argument : command.arguments) {
            command_line += ' ';
            AppendQuoted(command_line, argument);
        }
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = feed.Get();
        startup.hStdOutput = output.Get();
        startup.hStdError = error.Get();
        for (HANDLE handle : {feed.Get(), output.Get(), error.Get()}) {
            SetInheritable(handle, true);
        }
        PROCESS_INFORMATION process{};
        // TRUE passes on whatever handles are inheritable at this moment, which is why the three
        // are marked just before the call and unmarked right after it.
        const BOOL created = CreateProcessA(command.program.c_str(), command_line.data(), nullptr,
                                            nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
        for (HANDLE handle : {feed.Get(), output.Get(), error.Get()}) {
            SetInheritable(handle, false);
        }
        if (!created) {
            programs_->error = command.program + ": CreateProcess failed with error " +
                               std::to_string(GetLastError());
            break;
        }
        programs_->processes.push_back(process);
        // This closes our copy of the read end the new process now uses; output and error close as
        // the round ends. With our write end gone, the next program meets the end of its input
        // once this one exits.
        feed = std::move(next_feed);
    }
    if (!programs_->error.empty()) {
        for (const PROCESS_INFORMATION& process : programs_->processes) {
            TerminateProcess(process.hProcess, 1);
        }
        // Besides collecting the codes, this sets waited, so Interrupt and Terminate do nothing
        // after a failed start.
        Wait();
    }
}

ChildPipeline::~ChildPipeline() {
    Wait();
    // The handles stay open until here, because Interrupt, Terminate and Wait all work through
    // them.
    for (const PROCESS_INFORMATION& process : programs_->processes) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

bool ChildPipeline::Started() const {
    return programs_->error.empty();
}

const std::string& ChildPipeline::Error() const {
    return programs_->error;
}

void ChildPipeline::Interrupt(std::size_t which) {
    if (which < programs_->processes.size() && !programs_->waited) {
        // The process is ended outright, with no chance to tidy up; 130 is 128 + 2, the status a
        // shell gives for SIGINT.
        TerminateProcess(programs_->processes[which].hProcess, 130);
    }
}

void ChildPipeline::Terminate(std::size_t which) {
    if (which < programs_->processes.size() && !programs_->waited) {
        // Also an outright end, differing only in the code: 143 is 128 + 15, as for SIGTERM.
        TerminateProcess(programs_->processes[which].hProcess, 143);
    }
}

std::vector<int> ChildPipeline::Wait() {
    if (programs_->waited) {
        return programs_->statuses;
    }
    for (const PROCESS_INFORMATION& process : programs_->processes) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD exit_code = 0;
        // -1 stands for a code that could not be read. Codes above the int range turn negative:
        // 0xC0000005, an access violation, becomes -1073741819.
        programs_->statuses.push_back(
            GetExitCodeProcess(process.hProcess, &exit_code) ? int(exit_code) : -1);
    }
    programs_->waited = true;
    return programs_->statuses;
}

}  // namespace platform
