# The layers of the project and which others each may link; docs/architecture.md draws them
# with their components. The SDK is what Vellix publishes to plug-ins; the file layer reads and
# replaces files with the standard library and the system alone; the host is Vellix; each
# plug-in knows Vellix and Scrivel only through the SDK, and the host knows the plug-ins only
# through what they publish in their resources; the resource compiler writes those resources.
vx_layer(sdk)
vx_layer(files)
vx_layer(host LINKS sdk files)
vx_layer(scrivel LINKS sdk)
vx_layer(corvalle LINKS sdk)
vx_layer(vxrc LINKS sdk files)
