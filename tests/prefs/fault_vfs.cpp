// The fault-injecting VFS: a shim whose files wrap the default VFS's files.
#include "tests/prefs/fault_vfs.h"

#include <sqlite3.h>

namespace prefs_test {
namespace {

// SQLite only knows this object as a sqlite3_file, so base has to stay the first member for the
// casts between the two pointer types to work.
struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;  // lives in the same allocation, right after this struct
};

// Works only on files set up by Open below, which fills in the real pointer.
sqlite3_file* Real(sqlite3_file* f) {
  return reinterpret_cast<ShimFile*>(f)->real;
}
sqlite3_vfs* RealVfs(sqlite3_vfs* vfs) {
  return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

// Decides the fate of one file write and uses up one of the writes held back. After
// FailFromWrite(3, rc) the counter is 2: the first write takes it to 1, the second to 0, and both
// pass; the third finds 0 and fails, as does each later one. The default of -1 fails at once.
// While writeError is 0 the counter is left alone.
bool WriteFails() {
  DiskFaults& faults = Faults();
  if (faults.writeError.load() == 0) return false;
  int left = faults.writesBeforeError.load();
  // A failed exchange reloads left, so writes from several threads each take their own turn. After
  // a successful one left still holds the value from before the decrement, which is why the last
  // permitted write sees 1 and passes.
  while (left > 0 && !faults.writesBeforeError.compare_exchange_weak(left, left - 1)) {
  }
  return left <= 0;
}

// The entries are matched by position to SQLite's struct, so their order must not change. Each
// hands on Real(f) rather than f, since the default VFS's methods expect their own file object.
const sqlite3_io_methods kMethods = {
    3,
    [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
    [](sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
      return Real(f)->pMethods->xRead(Real(f), buf, n, off);
    },
    [](sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
      // Returns before the real file is touched, so a failed write leaves no partial data behind.
      if (WriteFails()) return Faults().writeError.load();
      return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
    },
    [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
    [](sqlite3_file* f, int flags) {
      // The conditional picks the counter and the increment then applies to it. Counting comes
      // before the real sync, so one that fails is counted too.
      ++(std::this_thread::get_id() == Faults().watchedThread.load() ? Faults().watchedThreadSyncs
                                                                     : Faults().otherSyncs);
      return Real(f)->pMethods->xSync(Real(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) {
      return Real(f)->pMethods->xFileSize(Real(f), size);
    },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
    [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) {
      return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
      // Checked on every mapping request, whether or not it would extend the index.
      if (const int rc = Faults().shmError.load()) return rc;
      return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
      return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int deleteFlag) {
      return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
    },
    [](sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
      return Real(f)->pMethods->xFetch(Real(f), off, n, out);
    },
    [](sqlite3_file* f, sqlite3_int64 off, void* p) {
      return Real(f)->pMethods->xUnfetch(Real(f), off, p);
    },
};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* shim = reinterpret_cast<ShimFile*>(file);
  // The space behind the shim is there because MakeVfs adds the real VFS's file size to szOsFile.
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  // The name goes on as the same pointer, not a copy, because SQLite keeps further data next to
  // the names it passes to xOpen.
  const int rc = RealVfs(vfs)->xOpen(RealVfs(vfs), name, shim->real, flags, outFlags);
  // sqlite3 closes a file whose methods are set even when the open failed.
  shim->base.pMethods = shim->real->pMethods ? &kMethods : nullptr;
  return rc;
}

// The struct is static because SQLite keeps the pointer after registration.
sqlite3_vfs* MakeVfs() {
  static sqlite3_vfs vfs;
  sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
  // Version 3 tells SQLite that the members up to xNextSystemCall are present, so they all have to
  // be filled in.
  vfs.iVersion = 3;
  vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
  vfs.mxPathname = real->mxPathname;
  vfs.zName = "prefs-test-faults";
  vfs.pAppData = real;
  vfs.xOpen = Open;
  vfs.xDelete = [](sqlite3_vfs* v, const char* name, int syncDir) {
    return RealVfs(v)->xDelete(RealVfs(v), name, syncDir);
  };
  vfs.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
    return RealVfs(v)->xAccess(RealVfs(v), name, flags, out);
  };
  vfs.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
    return RealVfs(v)->xFullPathname(RealVfs(v), name, n, out);
  };
  vfs.xDlOpen = [](sqlite3_vfs* v, const char* name) {
    return RealVfs(v)->xDlOpen(RealVfs(v), name);
  };
  vfs.xDlError = [](sqlite3_vfs* v, int n, char* out) { RealVfs(v)->xDlError(RealVfs(v), n, out); };
  vfs.xDlSym = [](sqlite3_vfs* v, void* lib, const char* sym) {
    return RealVfs(v)->xDlSym(RealVfs(v), lib, sym);
  };
  vfs.xDlClose = [](sqlite3_vfs* v, void* lib) { RealVfs(v)->xDlClose(RealVfs(v), lib); };
  vfs.xRandomness = [](sqlite3_vfs* v, int n, char* out) {
    return RealVfs(v)->xRandomness(RealVfs(v), n, out);
  };
  vfs.xSleep = [](sqlite3_vfs* v, int us) { return RealVfs(v)->xSleep(RealVfs(v), us); };
  vfs.xCurrentTime = [](sqlite3_vfs* v, double* out) {
    return RealVfs(v)->xCurrentTime(RealVfs(v), out);
  };
  vfs.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
    return RealVfs(v)->xGetLastError(RealVfs(v), n, out);
  };
  vfs.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) {
    return RealVfs(v)->xCurrentTimeInt64(RealVfs(v), out);
  };
  vfs.xSetSystemCall = [](sqlite3_vfs* v, const char* name, sqlite3_syscall_ptr p) {
    return RealVfs(v)->xSetSystemCall(RealVfs(v), name, p);
  };
  vfs.xGetSystemCall = [](sqlite3_vfs* v, const char* name) {
    return RealVfs(v)->xGetSystemCall(RealVfs(v), name);
  };
  vfs.xNextSystemCall = [](sqlite3_vfs* v, const char* name) {
    return RealVfs(v)->xNextSystemCall(RealVfs(v), name);
  };
  // The 0 keeps the default VFS as it is: only connections that ask for this one by name meet the
  // faults.
  sqlite3_vfs_register(&vfs, 0);
  return &vfs;
}

}  // namespace

// The static local makes registration happen once, even when threads call this together.
const char* FaultVfsName() {
  static sqlite3_vfs* vfs = MakeVfs();
  return vfs->zName;
}

// One instance serves all files and threads, so settings last until a test clears them.
DiskFaults& Faults() {
  static DiskFaults faults;
  return faults;
}

}  // namespace prefs_test
