// SPDX-License-Identifier: Apache-2.0
#include "OfficeConversion.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

namespace convert {
namespace {

// A temporary directory removed with everything in it when it goes.
class TemporaryDirectory {
  public:
    explicit TemporaryDirectory(const std::filesystem::path &root)
    {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable string
        // of its own. When it fails, path_ stays empty and ok() tells the caller.
        std::string pattern = (root / "conversion-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TemporaryDirectory()
    {
        // A removal that fails is dropped here instead of being thrown out of the destructor.
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    // Two owners of one path would each delete the tree, so copies are ruled out.
    TemporaryDirectory(const TemporaryDirectory &) = delete;
    TemporaryDirectory &operator=(const TemporaryDirectory &) = delete;

    bool ok() const { return !path_.empty(); }
    const std::filesystem::path &path() const { return path_; }

  private:
    std::filesystem::path path_;
};

bool writeFile(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Flushing before the state is tested makes a full disk show as false here, not go unnoticed
    // when the stream closes.
    return bool(out.flush());
}

std::optional<std::string> readFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    // An empty file gives an empty string, while nullopt is kept for a file that cannot be opened.
    bytes << in.rdbuf();
    return bytes.str();
}

// Runs the command in a process group of its own, its output into logFile;
// the exit status, or nothing when it was killed for taking too long.
std::optional<int> runWithLimits(const std::vector<std::string> &command,
                                 const std::filesystem::path &home,
                                 const std::filesystem::path &logFile,
                                 const ConversionLimits &limits)
{
    std::vector<char *> argv;
    for (const std::string &argument : command)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    // The environment is made before the fork: between fork and exec only
    // async-signal-safe calls are made.
    std::vector<std::string> environment{"HOME=" + home.string()};
    // The inherited HOME is left out so that soffice sees just the one put first, the conversion's
    // own folder.
    for (char **variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "HOME=", 5) != 0)
            environment.emplace_back(*variable);
    // Pointers are taken once the vector is complete: adding to it may move the strings and leave
    // earlier pointers dangling.
    std::vector<char *> envp;
    for (std::string &variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The service blocks its stop signals; soffice must not inherit that.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // The group's id is the child's pid, so the parent reaches soffice and its helpers with
        // one kill of the negative pid.
        setpgid(0, 0);
        // The limit survives execve, and with soft and hard values equal soffice cannot raise it.
        // When it cannot be set, the child ends with 126 instead of running uncapped.
        if (limits.memoryBytes > 0) {
            const rlimit cap{rlim_t(limits.memoryBytes), rlim_t(limits.memoryBytes)};
            if (setrlimit(RLIMIT_AS, &cap) != 0)
                _exit(126);
        }
        const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = open("/dev/null", O_RDONLY);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
        }
        if (null >= 0)
            dup2(null, STDIN_FILENO);
        execve(argv[0], argv.data(), envp.data());
        // Reached just when execve fails. _exit leaves alone the exit handlers and stdio buffers
        // copied from the service by fork.
        _exit(127);
    }
    setpgid(child, child); // also here, so the group exists whichever runs first
    const auto deadline = std::chrono::steady_clock::now() + limits.time;
    int status = 0;
    while (true) {
        // WNOHANG gives 0 while the child runs, so the loop sleeps 50 ms and asks again; a timeout
        // is noticed at most about one sleep late.
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0)
            return -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(-child, SIGKILL);
            // The killed child is waited for too, else it would stay behind as a zombie.
            waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Helpers soffice may have left in its group go too.
    kill(-child, SIGKILL);
    // A child ended by a signal has no exit status and counts as -1, like a failed fork; nullopt
    // means a timeout alone.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

std::optional<std::filesystem::path> findSoffice(const std::string &given)
{
    // Folders pass the X_OK test as well when they can be entered, hence the check for a regular
    // file.
    const auto executable = [](const std::filesystem::path &path) {
        return std::filesystem::is_regular_file(path) && access(path.c_str(), X_OK) == 0;
    };
    // A given path is final: when it is not executable, the PATH is not searched instead.
    if (!given.empty())
        return executable(given) ? std::optional<std::filesystem::path>(given) : std::nullopt;
    const char *path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && executable(std::filesystem::path(folder) / "soffice"))
            return std::filesystem::path(folder) / "soffice";
    return std::nullopt;
}

Converted convertToPdf(const std::filesystem::path &soffice, const std::string &document,
                       const std::string &extension, const std::filesystem::path &workRoot,
                       const ConversionLimits &limits)
{
    TemporaryDirectory work(workRoot);
    if (!work.ok())
        return {Converted::Status::Failed, {}, "cannot make a working directory"};
    const std::filesystem::path input = work.path() / ("document." + extension);
    const std::filesystem::path output = work.path() / "out";
    // LibreOffice locks its profile while it runs, so conversions at the same time each need one
    // of their own.
    const std::filesystem::path profile = work.path() / "profile";
    std::error_code error;
    std::filesystem::create_directory(output, error);
    if (error || !writeFile(input, document))
        return {Converted::Status::Failed, {}, "cannot write the document"};
    const std::optional<int> exit =
        runWithLimits({soffice.string(), "--headless", "--norestore",
                       "-env:UserInstallation=file://" + profile.string(), "--convert-to", "pdf",
                       "--outdir", output.string(), input.string()},
                      work.path(), work.path() / "soffice.log", limits);
    if (!exit)
        return {Converted::Status::TimedOut, {}, "the conversion took too long"};
    // soffice names its output after the input's stem: document.docx becomes out/document.pdf.
    const std::optional<std::string> pdf = readFile(output / "document.pdf");
    // The file decides, not the exit status, which just goes into the message. rfind from position
    // 0 matches at the very start or not at all.
    if (!pdf || pdf->rfind("%PDF-", 0) != 0) {
        const std::string log = readFile(work.path() / "soffice.log").value_or("");
        return {Converted::Status::Failed,
                {},
                "LibreOffice made no PDF (exit status " + std::to_string(*exit) + ")" +
                    (log.empty() ? "" : ": " + log.substr(0, 400))};
    }
    return {Converted::Status::Done, *pdf, {}};
}

} // namespace convert
