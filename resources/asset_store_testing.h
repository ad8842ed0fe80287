#pragma once

// Test-only access to the asset store: start every fixture from an empty store.

// Empties the tables and the pending images, and puts the counters back to 0 of 1.
// Main thread, with no loader running.
void resetAssetStoreForTests();
