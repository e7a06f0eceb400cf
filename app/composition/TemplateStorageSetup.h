// SPDX-License-Identifier: Apache-2.0
#pragma once

// Connects template storage to the label screen (its save dialog and the
// loading of a template) and checks the database layer; called once at start.
void installTemplateStorage();
