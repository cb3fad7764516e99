#pragma once
// A scratch directory for tests of the DOS view of the disks. It is made under /tmp with a
// name that is already a valid 8.3 name ("DV" and six letters or digits), so that the view
// shows it as C:\TMP\DVxxxxxx whatever else /tmp holds. The destructor puts back the working
// directory and the current drive found at construction, then removes the tree.
#include <cstdint>
#include <string>

class HostTree {
 public:
  HostTree();
  ~HostTree();
  HostTree(const HostTree&) = delete;
  HostTree& operator=(const HostTree&) = delete;

  // Host path of the tree, or of a path inside it ("a/b.txt").
  const std::string& root() const { return root_; }
  std::string Path(const std::string& relative) const;
  // The tree's directory as the view names it: C:\TMP\DVXXXXXX.
  std::string ViewPath() const;

  void MakeDir(const std::string& relative) const;
  // A file of size bytes (sparse, so that huge sizes cost nothing).
  void MakeFile(const std::string& relative, uint64_t size = 0) const;
  // Sets the modification time to a local calendar time.
  void SetTime(const std::string& relative, int year, int month, int day, int hour, int minute,
               int second) const;
  // Enters a directory of the tree on the host (no DOS view involved).
  void Enter(const std::string& relative) const;

 private:
  std::string root_;
  std::string saved_cwd_;
  uint8_t saved_drive_;
};
