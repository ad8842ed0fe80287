#pragma once

// Loads the generated pack (build folder's assets/) into the asset store once per
// test process, with a GL context for the textures. Tests linking the resources module only.
void useRealAssetPack();
