// Halvaro demonstration design: a small traffic-light controller that
// buffers requests in a FIFO. Verilog top level; the light sequencer and the
// blink counter are VHDL entities (mixed-language elaboration).
module demo_top #(
    parameter WIDTH = 8
) (
    input              clk,
    input              rst,
    input  [WIDTH-1:0] request,
    input              push,
    output [WIDTH-1:0] current,
    output             empty,
    output             full,
    output [1:0]       light,
    output             blink
);
    wire pop;
    wire busy;

    fifo #(.WIDTH(WIDTH), .DEPTH_LOG2(4)) u_fifo (
        .clk(clk), .rst(rst),
        .din(request), .push(push),
        .dout(current), .pop(pop),
        .empty(empty), .full(full)
    );

    traffic u_traffic (
        .clk(clk), .rst(rst),
        .go(!empty), .busy(busy), .light(light)
    );

    blink_counter u_blink (
        .clk(clk), .rst(rst), .tick(blink)
    );

    assign pop = !empty && !busy;
endmodule
