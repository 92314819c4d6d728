/*
 * Starts the program by forking twice, so that the process calling execve belongs to a session of
 * its own and is no child of the caller. Arguments and environment are built as null-terminated
 * pointer arrays into local strings that must stay unchanged until execve. The caller then reaps
 * the middle process and reads a pipe, combining both outcomes into its answer.
 */
#include "platform/DetachedProcess.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Platform {

bool StartDetached(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
    // execve does not search PATH, so an absolute path is required.
    if (command.empty() || command.front().empty() || command.front().front() != '/') {
        return false;
    }
    // Everything is prepared before fork: after it, only async-signal-safe calls are made.
    std::vector<std::string> arguments = command;
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // The name keeps its '=', so a given "LANG=C" replaces "LANG=de" but leaves "LANGUAGE=de"
        // alone.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        bool replaced = false;
        for (const std::string& given : environment) {
            replaced = replaced || given.compare(0, name.size(), name) == 0;
        }
        if (!replaced) {
            variables.push_back(variable);
        }
    }
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    // The program's start is reported through a pipe that closes when it runs: a failed exec
    // writes its errno first.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t first = fork();
    if (first < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (first == 0) {
        // The middle process leaves at once; its child is adopted by init.
        if (setsid() < 0) {
            _exit(1);
        }
        // The second child is not the session's leader, so opening a terminal later cannot make it
        // the controlling one.
        const pid_t second = fork();
        if (second != 0) {
            _exit(second < 0 ? 1 : 0);
        }
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            // If descriptor 0, 1 or 2 was closed beforehand, open may return it, and closing it
            // would undo the redirection.
            if (null > STDERR_FILENO) {
                close(null);
            }
        }
        close(report[0]);
        execve(argv[0], argv.data(), envp.data());
        const int error = errno;
        (void)!write(report[1], &error, sizeof error);
        _exit(127);
    }
    // The caller's own write end has to go first, or the read below would never meet the end of
    // the pipe.
    close(report[1]);
    int status = 0;
    while (waitpid(first, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    // An empty pipe alone is not proof of a start: a failed setsid or second fork writes nothing
    // either and shows only in the exit status.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

} // namespace Platform
