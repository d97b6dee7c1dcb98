# invented: resources without the core library
