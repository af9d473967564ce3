#include <windows.h>

#include "platform/child_process.h"

namespace platform {

namespace {

// One argument quoted so that the program's command-line parser gives it back unchanged:
// backslashes are literal except before a quote, where they are doubled.
void AppendQuoted(std::string& command_line, const std::string& argument) {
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
            command_line.append(backslashes * 2 + 1, '\\');
        } else {
            command_line.append(backslashes, '\\');
        }
        backslashes = 0;
        command_line += c;
    }
    command_line.append(backslashes * 2, '\\');
    command_line += '"';
}

// A handle the child inherits, closed at the end of the scope.
class InheritedFile {
public:
    InheritedFile(const std::string& path, DWORD access, DWORD disposition) {
        SECURITY_ATTRIBUTES attributes{};
        attributes.nLength = sizeof attributes;
        attributes.bInheritHandle = TRUE;
        handle_ = CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~InheritedFile() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    InheritedFile(const InheritedFile&) = delete;
    InheritedFile& operator=(const InheritedFile&) = delete;

    bool Ok() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace

ChildProcessOutcome RunChildProcess(const std::string& program,
                                    const std::vector<std::string>& arguments,
                                    const std::string& stdout_path,
                                    const std::string& stderr_path) {
    ChildProcessOutcome outcome;
    InheritedFile input("NUL", GENERIC_READ, OPEN_EXISTING);
    InheritedFile output(stdout_path, GENERIC_WRITE, CREATE_ALWAYS);
    InheritedFile error(stderr_path, GENERIC_WRITE, CREATE_ALWAYS);
    if (!input.Ok() || !output.Ok() || !error.Ok()) {
        outcome.error = "cannot open the files for the standard streams";
        return outcome;
    }

    std::string command_line;
    AppendQuoted(command_line, program);
    for (const std::string& argument : arguments) {
        command_line += ' ';
        AppendQuoted(command_line, argument);
    }

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.Get();
    startup.hStdOutput = output.Get();
    startup.hStdError = error.Get();
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &process)) {
        outcome.error = "CreateProcess failed with error " + std::to_string(GetLastError());
        return outcome;
    }
    outcome.started = true;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exit_code = 0;
    if (GetExitCodeProcess(process.hProcess, &exit_code)) {
        outcome.exit_code = int(exit_code);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return outcome;
}

}  // namespace platform
