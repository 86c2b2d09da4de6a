"""LibreOffice Basic, headless, as a place to run generated VBA code.

One BasicSession is one soffice process with a user profile of its own in a temporary
folder, reached over a UNO pipe. Each module goes into a Basic library of its own (a
module that does not compile would stop every module of its library) and runs through
the script provider; a batch of many modules costs one start.
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.append("/usr/lib/python3/dist-packages")
try:
    import uno
    from com.sun.star.connection import NoConnectException
except ImportError:  # the caller says why it skips
    uno = None

SOFFICE = "/usr/lib/libreoffice/program/soffice"
START_TIMEOUT = 180  # seconds; a cold start on a loaded two-core machine takes a while


def missing():
    """Why no session can start here, or "" when one can."""
    if uno is None:
        return "python3-uno is not installed"
    if not os.access(SOFFICE, os.X_OK):
        return "LibreOffice (libreoffice-core-nogui) is not installed"
    return ""


class BasicSession:
    """soffice --headless with its own profile under the environment `env`."""

    def __init__(self, env):
        self.profile = tempfile.mkdtemp(prefix="corvane-basic-")
        self.pipe = "corvane_basic_%d_%d" % (os.getpid(), id(self))
        self.process = subprocess.Popen(
            [SOFFICE, "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
             "--nolockcheck", "-env:UserInstallation=" + uno.systemPathToFileUrl(self.profile),
             "--accept=pipe,name=%s;urp;" % self.pipe],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        self.libraries = None
        self.provider = None
        self.count = 0

    def connect(self):
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + START_TIMEOUT
        while True:
            try:
                self.context = resolver.resolve(
                    "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
                break
            except NoConnectException:
                if self.process.poll() is not None:
                    raise RuntimeError("soffice ended with status %d before it answered"
                                       % self.process.returncode)
                if time.monotonic() > deadline:
                    raise RuntimeError("soffice did not answer within %d s" % START_TIMEOUT)
                time.sleep(0.1)
        # The pipe answers before every service is registered: ask again until the
        # script provider comes.
        manager = self.context.ServiceManager
        while True:
            self.libraries = manager.createInstanceWithContext(
                "com.sun.star.script.ApplicationScriptLibraryContainer", self.context)
            factory = manager.createInstanceWithContext(
                "com.sun.star.script.provider.MasterScriptProviderFactory", self.context)
            if self.libraries is not None and factory is not None:
                try:
                    self.provider = factory.createScriptProvider("")
                    break
                except AttributeError:
                    pass
            if time.monotonic() > deadline:
                raise RuntimeError("soffice gave no Basic script provider within %d s"
                                   % START_TIMEOUT)
            time.sleep(0.1)

    def add_module(self, source):
        """Puts `source` into a library of its own; returns the library's name."""
        self.count += 1
        name = "CorvaneCase%d" % self.count
        self.libraries.createLibrary(name)
        self.libraries.getByName(name).insertByName("Case", source)
        return name

    def call(self, library, function):
        """The value the Function returns (None when the module did not compile)."""
        script = self.provider.getScript(
            "vnd.sun.star.script:%s.Case.%s?language=Basic&location=application"
            % (library, function))
        return script.invoke((), (), ())[0]

    def close(self):
        try:
            if self.libraries is not None:
                desktop = self.context.ServiceManager.createInstanceWithContext(
                    "com.sun.star.frame.Desktop", self.context)
                desktop.terminate()
        except Exception:  # the bridge goes down with the process
            pass
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            # Our own process group only: soffice.bin runs under the soffice script.
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        try:
            self.connect()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()


def run_modules(modules):
    """Runs each module's CorvaneRun in one start: per module its value, or a text
    saying why there is none."""
    results = []
    with BasicSession(dict(os.environ)) as session:
        libraries = [session.add_module(source) for source in modules]
        for library in libraries:
            got = session.call(library, "CorvaneRun")
            results.append("the module did not compile" if got is None else got)
    return results


def main():
    """python3 basic_runner.py MODULES.json RESULTS.json: one start under the locale of
    this process's environment (PyUNO's start-up is not safe on threads, so each start
    is a process of its own)."""
    with open(sys.argv[1], encoding="utf-8") as f:
        modules = json.load(f)
    results = run_modules(modules)
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        json.dump(results, f)


if __name__ == "__main__":
    main()
