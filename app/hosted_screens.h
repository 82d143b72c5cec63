#pragma once

#include "vault/seed_packet.h"

#include <optional>

class QWidget;

// Every screen the shell hosts as a tab or the navigator pushes is made here, so that this is
// the one file that knows the screens of the subsystems.

// The tab screen at `index` of shellTabs, made in `parent`.
QWidget* makeTabScreen(int index, QWidget* parent);

// The screens the navigator pushes above the shell.
QWidget* makeEncryptScreen();
QWidget* makeDecryptScreen(const std::optional<SeedPacket>& packet);
QWidget* makeSeedDetailScreen(const SeedPacket& packet, bool justCreated);
QWidget* makePasswordRehearsalScreen(const SeedPacket& packet);
