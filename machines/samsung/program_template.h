// A machine's reference program kept as data: its rows of constant bytes,
// in the format tables' notation, and the places where the writer puts a
// text of this board or a table made by a rule. The constant rows are
// parsed once; a record is then the pieces one after the other.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "machines/record_builder.h"

template <typename Piece>
struct ProgramRow {
  Piece piece;        // Piece::Bytes for a constant row
  const char* bytes;  // the constant row; nullptr for the writer's pieces
};

template <typename Piece>
class ProgramTemplate {
 public:
  template <size_t N>
  explicit ProgramTemplate(const ProgramRow<Piece> (&rows)[N]) {
    for (const ProgramRow<Piece>& row : rows) {
      if (row.piece != Piece::Bytes) {
        parts_.emplace_back(row.piece, std::string());
        continue;
      }
      if (parts_.empty() || parts_.back().first != Piece::Bytes) parts_.emplace_back(Piece::Bytes, std::string());
      parts_.back().second += ConstantRow(row.bytes);
    }
  }

  // The record: constant bytes as they stand, and `fill(piece, record)` for
  // each of the writer's pieces.
  template <typename Fill>
  void Build(RecordBuilder& record, Fill fill) const {
    for (const auto& [piece, bytes] : parts_) {
      if (piece == Piece::Bytes)
        record.Bytes(bytes);
      else
        fill(piece, record);
    }
  }

 private:
  std::vector<std::pair<Piece, std::string>> parts_;
};
